// A damaged save file is moved aside, never copied over or deleted, so that
// nothing a player saved is ever overwritten: to <path>.corrupt, or the first
// free <path>.corrupt.N when an earlier one is still there.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

inline std::string freeSetAsideName(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside = path + ".corrupt";
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = path + ".corrupt." + std::to_string(n);
    return aside;
}

// The name it was moved to; empty when it could not be moved.
inline std::string setAsideDamaged(const std::string& path) {
    std::error_code ec;
    const std::string aside = freeSetAsideName(path);
    std::filesystem::rename(path, aside, ec);
    return ec ? std::string() : aside;
}

// The damaged file under its set-aside name as well, still at `path` until a
// whole new file is renamed over it: a second name for the same file where
// the file system allows it, else a copy. Empty when neither could be made.
inline std::string keepDamagedCopy(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string aside = freeSetAsideName(path);
    if (::link(path.c_str(), aside.c_str()) == 0) return aside;
    if (fs::copy_file(path, aside, fs::copy_options::none, ec) && !ec) return aside;
    fs::remove(aside, ec);
    return {};
}

// The set-aside copies of `path` there are, the highest number (usually the latest) first.
inline std::vector<std::string> setAsideCopies(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> found;
    for (int n = 0;; ++n) {
        const std::string aside = n == 0 ? path + ".corrupt" : path + ".corrupt." + std::to_string(n);
        if (!fs::exists(fs::symlink_status(aside, ec))) break;
        found.insert(found.begin(), aside);
    }
    return found;
}

}  // namespace platform
