#include "PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

constexpr int kMaxSide = 1 << 15;  // far beyond any screen; keeps the row pointers and sizes small

void appendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void noFlush(png_structp) {}

// Only plain locals here: libpng reports errors by longjmp back into this frame.
bool encodeInto(std::vector<uint8_t>* out, int width, int height, const uint8_t* rgba, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendBytes, noFlush);
    // The game's art is flat colour and soft gradients: the Up filter and
    // zlib's fastest level keep a shot small at a fraction of the cost of
    // trying every filter on every row.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(rgba + stride * y);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> encodePng(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !rgba) return out;
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // Flat pictures shrink to a few per cent; a tenth of the raw size is a fair first guess.
    out.reserve(static_cast<size_t>(width) * height * 4 / 10 + 1024);
    if (!encodeInto(&out, width, height, rgba, rows.data())) out.clear();
    return out;
}

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) {
    const std::vector<uint8_t> png = encodePng(width, height, rgba);
    if (png.empty()) {
        error = "cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool wrote = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    const int savedErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed) {
        error = "cannot write " + path + ": " + std::strerror(wrote ? errno : savedErrno);
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
