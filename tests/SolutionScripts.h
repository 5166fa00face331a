// The stages' solution scripts in tests/solutions/, as the suites read them.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace solutions {

inline std::filesystem::path pathOf(int stage) {
    char name[32];
    std::snprintf(name, sizeof name, "stage%02d.txt", stage);
    return std::filesystem::path(VELMORA_SOLUTIONS_DIR) / name;
}

// The script's text, or nothing when the stage has none.
inline std::optional<std::string> textOf(int stage) {
    std::ifstream in(pathOf(stage));
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace solutions
