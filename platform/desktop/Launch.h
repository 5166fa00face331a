// Starts another program without a shell and without waiting for it.
#pragma once

#include <string>
#include <vector>

namespace desktop {

// argv[0] is looked up on PATH; every argument reaches the program as it is
// (no shell ever sees it). True once the program is running; false with
// `error` set when it could not be started (not installed, not executable).
// The program is detached: it never becomes a zombie of ours.
[[nodiscard]] bool launchDetached(const std::vector<std::string>& argv, std::string& error);

}  // namespace desktop
