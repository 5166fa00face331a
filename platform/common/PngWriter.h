// PNG output for screenshots, through libpng with zlib at a fast level: a
// shot is looked at, not archived.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// RGBA8, not premultiplied, top row first, rows packed (width * 4 bytes).
// An empty result means the size was not positive or too large.
std::vector<uint8_t> encodePng(int width, int height, const uint8_t* rgba);

// False with `error` set when the picture is unusable or the file cannot be written.
[[nodiscard]] bool writePng(const std::string& path, int width, int height, const uint8_t* rgba,
                            std::string& error);

}  // namespace platform
