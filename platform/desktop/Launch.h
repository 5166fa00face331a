// Starts another program without a shell and without waiting for it.
#pragma once

#include <string>
#include <vector>

namespace desktop {

// Programs started to open something (a browser for a page) and watched for
// a while: a command that cannot start, or that ends in failure within the
// watch, is reported so the player hears of it. argv[0] is looked up on PATH
// and every argument reaches the program as it is: no shell ever sees it.
// Nothing blocks: the program is detached (init adopts it, so it is never a
// zombie of ours), and a watcher process passes its end back through a pipe.
class LaunchWatch {
public:
    static constexpr double kWatchSeconds = 15;

    struct Failure {
        std::string what;  // as given to launch()
        std::string why;   // "xdg-open exited with status 4"
    };

    LaunchWatch() = default;
    LaunchWatch(const LaunchWatch&) = delete;
    LaunchWatch& operator=(const LaunchWatch&) = delete;
    ~LaunchWatch();

    // False with `error` set when no process could be made at all.
    [[nodiscard]] bool launch(std::string what, const std::vector<std::string>& argv, double now,
                              std::string& error);
    // The launches that failed since the last call; launches older than the
    // watch are forgotten (a browser that is still open is a success).
    std::vector<Failure> failures(double now);
    size_t watching() const { return m_running.size(); }

private:
    struct Running {
        std::string what, program;
        int fd;
        double startedAt;
    };
    std::vector<Running> m_running;
};

}  // namespace desktop
