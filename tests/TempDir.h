// A folder of the running test's own, and files read back whole, for the
// suites that check what a store leaves on disk.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testfiles {

// Under gtest's temporary directory, named by `prefix`, the running test and
// the process (other checkouts may run the same suite at the same time); made
// empty on the way in and removed on the way out.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& prefix)
        : path(std::filesystem::path(testing::TempDir()) /
               (prefix + testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// The file's bytes; empty when it cannot be read.
inline std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace testfiles
