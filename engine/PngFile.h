// A PNG file on disk: its size from the header, its pixels, and what of them shows.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Pixels as the PNG decoder hands them over, adopted without a copy.
struct DecodedFree {
    void operator()(uint8_t* p) const;
};
using DecodedPixels = std::unique_ptr<uint8_t[], DecodedFree>;

// What of a picture can be seen: the texture rectangle holding every pixel
// that is not fully see-through, with a texel of margin (v from the top; empty
// when there is none), and whether every pixel is opaque. `uniform` when every
// pixel is `colour`. Renderers draw only that rectangle.
struct SeenPart {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool covers = false;
    bool uniform = false;
    uint8_t colour[4] = {255, 255, 255, 255};
};
SeenPart seenPartOf(std::span<const uint8_t> rgba, int w, int h);

// True for a regular file (or a link to one). Assets are only read from such
// files: a pipe or a device put in a picture's place would block the game.
bool isRegularFile(const std::string& path);
// What a picture's header may claim (a side; pixels in all, 64 MiB decoded): a
// file claiming more is treated as unreadable, so a lying header cannot ask
// for a huge allocation. The game's largest picture is a screen, 640 x 1136.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr long long kMaxPicturePixels = 4096LL * 4096;
// A PNG file's size from its header alone; false when that cannot be read or
// claims more than the limits above.
bool readPngSize(const std::string& path, int& w, int& h);
// Decodes PNG data; false if it is not a picture stb_image can read.
bool decodePng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba);
// The same without a copy of the pixels (a decoded picture is held only once
// while a worker holds it); null when the file is no picture.
DecodedPixels decodePngPixels(const std::string& path, int& w, int& h);

}  // namespace engine
