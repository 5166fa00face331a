// A damaged save file is moved aside, never copied over or deleted, so that
// nothing a player saved is ever overwritten: to <path>.corrupt, or the first
// free <path>.corrupt.N when an earlier one is still there.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The name it was moved to; empty when it could not be moved.
inline std::string setAsideDamaged(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside = path + ".corrupt";
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = path + ".corrupt." + std::to_string(n);
    fs::rename(path, aside, ec);
    return ec ? std::string() : aside;
}

}  // namespace platform
