#include <gtest/gtest.h>

#include <string>

#include "engine/BitmapFont.h"

namespace {

// Numbers in the file are pixels of the 2x page: the engine halves them.
const char* kFont =
    "info face=\"Score\" size=48 bold=1\n"
    "common lineHeight=56 base=48 scaleW=256 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"score.png\"\n"
    "chars count=2\n"
    "char id=48   x=0 y=0 width=28 height=48 xoffset=2 yoffset=4 xadvance=32 page=0 chnl=15\n"
    "char id=49 x=30 y=0 width=20 height=48 xoffset=6 yoffset=4 xadvance=32 page=0 chnl=15\r\n";

TEST(BitmapFont, ParsesTheTextFormatInPoints) {
    engine::BitmapFont f;
    std::string error;
    ASSERT_TRUE(engine::parseBitmapFont(kFont, f, error)) << error;
    EXPECT_EQ(f.pageFile, "score.png");
    EXPECT_FLOAT_EQ(f.lineHeight, 28);
    ASSERT_EQ(f.glyphs.count('1'), 1u);
    const auto& g = f.glyphs.at('1');
    EXPECT_FLOAT_EQ(g.rect.origin.x, 15);
    EXPECT_FLOAT_EQ(g.rect.size.width, 10);
    EXPECT_FLOAT_EQ(g.xAdvance, 16);
}

TEST(BitmapFont, RejectsBrokenFilesWithAReason) {
    const char* broken[] = {
        "",                                                          // empty
        "info face=x\nchars count=0\n",                              // no common line
        "common lineHeight=56 base=48\n",                            // no page
        "common lineHeight=56 base=48\npage id=0 file=\"a.png\"\nchar id=48 x=0\n",  // short char
        "common lineHeight=abc base=48\npage id=0 file=\"a.png\"\n",  // not a number
        "common lineHeight=inf base=48\npage id=0 file=\"a.png\"\n",  // not finite
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        engine::BitmapFont f;
        std::string error;
        EXPECT_FALSE(engine::parseBitmapFont(text, f, error));
        EXPECT_FALSE(error.empty());
    }
}

// A char id that is no code point has no glyph to be: turning 1e20 or nan
// into a code point is undefined, so the file is refused.
TEST(BitmapFont, RejectsCharIdsThatAreNoCodePoint) {
    for (const char* id : {"1e20", "inf", "-inf", "nan", "4294967296", "1114112", "-1", "48.5"}) {
        SCOPED_TRACE(id);
        const std::string text = std::string("common lineHeight=56 base=48\npage id=0 file=\"a.png\"\nchar id=") + id +
                                 " x=0 y=0 width=2 height=2 xoffset=0 yoffset=0 xadvance=2\n";
        engine::BitmapFont f;
        std::string error;
        EXPECT_FALSE(engine::parseBitmapFont(text, f, error));
        EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    }
}

}  // namespace
