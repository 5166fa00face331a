#include "Launch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace desktop {

bool launchDetached(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty() || argv[0].empty()) {
        error = "no program named";
        return false;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it (O_CLOEXEC) and the read below sees end of file.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        error = std::string("cannot fork: ") + std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // Fork twice so that init adopts the program and reaps it.
        setsid();
#ifdef CLOSE_RANGE_CLOEXEC
        // Our window's and sound device's descriptors are none of its business.
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
#endif
        const pid_t grandchild = fork();
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        execvp(args[0], args.data());
        const int e = errno;
        ssize_t ignored = write(report[1], &e, sizeof e);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execErrno = 0;
    ssize_t got;
    while ((got = read(report[0], &execErrno, sizeof execErrno)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "cannot fork";
        return false;
    }
    if (got == static_cast<ssize_t>(sizeof execErrno)) {
        error = execErrno == ENOENT ? argv[0] + " is not installed" : argv[0] + ": " + std::strerror(execErrno);
        return false;
    }
    return true;
}

}  // namespace desktop
