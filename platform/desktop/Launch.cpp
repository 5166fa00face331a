/*
 * Starts a program through a chain of processes and later collects how it ended. launch forks a
 * short-lived child, which forks a watcher, which forks the program; the watcher waits for the
 * program and writes one Ending into a pipe. The game keeps the read end in m_running, and
 * failures reads it without blocking, so it must be called again from time to time, with times
 * from the same clock as launch.
 */
#include "Launch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace desktop {

namespace {

// What the watcher writes: how the program ended.
struct Ending {
    int execErrno;  // non-zero: the program could not be started
    int status;     // exit status, or 128 + signal
};

}  // namespace

LaunchWatch::~LaunchWatch() {
    for (const Running& r : m_running) close(r.fd);
}

bool LaunchWatch::launch(std::string what, const std::vector<std::string>& argv, double now, std::string& error) {
    if (argv.empty() || argv[0].empty()) {
        error = "no program named";
        return false;
    }
    // Built before the fork, so the new processes need not allocate; the pointers borrow argv's
    // strings, and execvp needs the closing null.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        error = std::string("cannot fork: ") + std::strerror(errno);
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child == 0) {
        // A session of its own keeps the terminal's Ctrl-C for the game from reaching the program.
        setsid();
#ifdef CLOSE_RANGE_CLOEXEC
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
#endif
        // The watcher: adopted by init once this child leaves at once.
        const pid_t watcher = fork();
        if (watcher != 0) _exit(watcher < 0 ? 1 : 0);
        signal(SIGPIPE, SIG_IGN);  // the game may have stopped listening
        int execReport[2];
        if (pipe2(execReport, O_CLOEXEC) != 0) _exit(1);
        const pid_t program = fork();
        if (program == 0) {
            execvp(args[0], args.data());
            const int e = errno;
            ssize_t ignored = write(execReport[1], &e, sizeof e);
            (void)ignored;
            _exit(127);
        }
        // The read below ends only when no write end is left: a successful exec closes the
        // program's copy, so zero bytes mean it started.
        close(execReport[1]);
        Ending ending{0, 0};
        if (program < 0) ending.execErrno = errno;
        int e = 0;
        ssize_t got;
        while ((got = read(execReport[0], &e, sizeof e)) < 0 && errno == EINTR) {
        }
        if (got == static_cast<ssize_t>(sizeof e)) ending.execErrno = e;
        int status = 0;
        if (program > 0) {
            while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
            }
            // A program killed by signal 9 is reported as 137.
            ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        ssize_t ignored = write(ends[1], &ending, sizeof ending);
        (void)ignored;
        _exit(0);
    }
    // With the game's own copy closed, a dead watcher shows up as end of file.
    close(ends[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        close(ends[0]);
        error = "cannot fork";
        return false;
    }
    fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    m_running.push_back({std::move(what), argv[0], ends[0], now});
    return true;
}

std::vector<LaunchWatch::Failure> LaunchWatch::failures(double now) {
    std::vector<Failure> out;
    for (size_t i = 0; i < m_running.size();) {
        Running& r = m_running[i];
        Ending ending{0, 0};
        const ssize_t got = read(r.fd, &ending, sizeof ending);
        bool done = true;
        if (got == static_cast<ssize_t>(sizeof ending)) {
            if (ending.execErrno)
                out.push_back({r.what, ending.execErrno == ENOENT ? r.program + " is not installed"
                                                                  : r.program + ": " + std::strerror(ending.execErrno)});
            else if (ending.status != 0)
                out.push_back({r.what, r.program + " exited with status " + std::to_string(ending.status)});
        } else if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            // Started at 100, a launch is still watched at 115 and dropped at the first call after
            // that.
            done = now - r.startedAt > kWatchSeconds;  // still running: fine once the watch is over
        }  // end of file without a report: the watcher was killed; nothing to say
        if (done) {
            // Erasing moves the next entry into place i, so the index stays, and r must not be
            // used afterwards.
            close(r.fd);
            m_running.erase(m_running.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace desktop
