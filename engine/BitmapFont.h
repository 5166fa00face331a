// Bitmap fonts in the text BMFont format, and the cache that reads each once.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Geometry.h"

namespace engine {

class TextureCache;

struct BitmapFont {
    struct Glyph {
        Rect rect;  // points, from the page's top-left
        float xOffset = 0, yOffset = 0, xAdvance = 0;  // points
    };
    float lineHeight = 0, base = 0;  // points
    std::string pageFile;
    std::map<uint32_t, Glyph> glyphs;
};

// Parses the text form; false with `error` set when it is not a font. Pixel
// numbers are divided by the content scale.
bool parseBitmapFont(const std::string& text, BitmapFont& out, std::string& error);

class FontCache {
public:
    // Read from beside the pictures; a missing or broken font is null (asked
    // again, still null) and one line on the error log.
    const BitmapFont* get(const std::string& file, const TextureCache& files);

private:
    std::map<std::string, std::unique_ptr<BitmapFont>> m_fonts;
};

}  // namespace engine
