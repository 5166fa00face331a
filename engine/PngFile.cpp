/*
 * Reads PNG files through stb_image, whose code is compiled into this source, and finds which part
 * of a decoded picture shows. Loading goes one way: the regular-file check, the header's size
 * against the limits, then the decode to four bytes per pixel; decodePng adds only a copy into a
 * vector. seenPartOf takes such bytes from memory and opens no file.
 */
#include "PngFile.h"

#include <algorithm>
#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include <stb/stb_image.h>

namespace engine {

void DecodedFree::operator()(uint8_t* p) const { stbi_image_free(p); }

bool isRegularFile(const std::string& path) {
    // With an error code, a path that cannot be examined answers false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool readPngSize(const std::string& path, int& w, int& h) {
    if (!isRegularFile(path)) return false;
    int channels = 0;
    if (!stbi_info(path.c_str(), &w, &h, &channels)) return false;
    // Both limits apply: 16384 x 1024 just passes, 16384 x 1025 has too many pixels.
    return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide &&
           static_cast<long long>(w) * h <= kMaxPicturePixels;
}

DecodedPixels decodePngPixels(const std::string& path, int& w, int& h) {
    // The header first: stb_image allocates what it claims before it finds the data short.
    if (!readPngSize(path, w, h)) return nullptr;
    int channels = 0, dw = 0, dh = 0;
    // Asking for 4 channels gives RGBA whatever the file holds; channels only reports the file's
    // own count.
    DecodedPixels px(stbi_load(path.c_str(), &dw, &dh, &channels, 4));
    // A file changed between the two reads is no picture we can trust either.
    if (px && (dw != w || dh != h)) return nullptr;
    return px;
}

bool decodePng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
    DecodedPixels data = decodePngPixels(path, w, h);
    if (!data) return false;
    rgba.assign(data.get(), data.get() + static_cast<size_t>(w) * h * 4);
    return true;
}

SeenPart seenPartOf(std::span<const uint8_t> rgba, int w, int h) {
    SeenPart seen;
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return seen;
    const auto alpha = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    std::copy_n(rgba.data(), 4, seen.colour);
    seen.uniform = true;
    for (size_t i = 4; i < bytes && seen.uniform; i += 4)
        seen.uniform = std::equal(seen.colour, seen.colour + 4, rgba.data() + i);
    seen.covers = true;
    for (size_t i = 3; i < bytes && seen.covers; i += 4) seen.covers = rgba[i] == 255;
    // Either way the full 0 to 1 rectangle stays, even when the single colour is see-through.
    if (seen.covers || seen.uniform) return seen;
    const auto rowSeen = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (alpha(x, y)) return true;
        return false;
    };
    int y0 = 0, y1 = h - 1;
    while (y0 < h && !rowSeen(y0)) ++y0;
    // Reached when see-through pixels differ in colour. Returning here also keeps the next loop
    // from running above row 0.
    if (y0 == h) {
        seen.u1 = seen.v1 = 0;
        return seen;
    }
    while (!rowSeen(y1)) --y1;
    // Per row, only the columns outside what earlier rows showed are looked at.
    int x0 = w, x1 = -1;
    for (int y = y0; y <= y1; ++y) {
        for (int x = 0; x < x0; ++x)
            if (alpha(x, y)) {
                x0 = x;
                break;
            }
        for (int x = w - 1; x > x1; --x)
            if (alpha(x, y)) {
                x1 = x;
                break;
            }
    }
    // A texel of margin: linear filtering reaches half a texel past the last one seen.
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(w - 1, x1 + 1);
    y1 = std::min(h - 1, y1 + 1);
    // The far edge is one past the last column: columns 10 to 19 of 100 widen to 9 to 20, giving u
    // 0.09 to 0.21.
    seen.u0 = static_cast<float>(x0) / w;
    seen.u1 = static_cast<float>(x1 + 1) / w;
    seen.v0 = static_cast<float>(y0) / h;
    seen.v1 = static_cast<float>(y1 + 1) / h;
    return seen;
}

}  // namespace engine
