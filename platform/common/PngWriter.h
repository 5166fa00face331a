// PNG output for screenshots, with our own small encoder (fixed-Huffman
// deflate, per-row filters) so that no image library is needed.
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

// The checksums PNG and zlib use; `running` continues an earlier sum.
uint32_t crc32(const uint8_t* data, size_t size, uint32_t running = 0);
uint32_t adler32(const uint8_t* data, size_t size, uint32_t running = 1);

}  // namespace platform
