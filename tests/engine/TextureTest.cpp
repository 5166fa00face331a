// The picture itself, apart from the cache that loads it.
#include <gtest/gtest.h>

#include "engine/Texture.h"

namespace {

using namespace engine;

// A placeholder says so from the start, whoever made it: drawing code maps it
// whole instead of by frame rectangle.
TEST(Texture, APlaceholderIsMarkedWhenMade) {
    auto t = makePlaceholderTexture("missing.png");
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(t->name(), "missing.png");
    EXPECT_EQ(t->pixels().size(), static_cast<size_t>(t->widthPx()) * t->heightPx() * 4);
    EXPECT_FALSE(Texture("plain", 1, 1, std::vector<uint8_t>(4, 0)).isPlaceholder());
}

}  // namespace
