// A body run in a child process of the test, for what must not touch the test
// itself: file-size limits, a process that ends mid-save.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace testfiles {

// Runs `body` in a child process; its exit status (0 for success) and what it
// wrote on stderr (through a pipe, which no file-size limit cuts short).
inline std::pair<int, std::string> inChild(const std::function<int()>& body) {
    int err[2];
    if (pipe(err) != 0) return {-1, "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        dup2(err[1], 2);
        const int rc = body();
        std::fflush(stderr);
        _exit(rc);
    }
    close(err[1]);
    int status = 0;
    waitpid(child, &status, 0);
    std::string said;
    char buf[4096];
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
    close(err[0]);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), said};
}

}  // namespace testfiles
