// Checks the picture the desktop program saved under Xvfb (--shot): the
// window really showed the game. Run by the velmora_xvfb test pair only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/PngFile.h"

namespace {

TEST(DesktopShot, TheWindowShowedTheGame) {
    const char* path = std::getenv("VELMORA_DESKTOP_SHOT");
    if (!path || !*path) GTEST_SKIP() << "runs after velmora under Xvfb (VELMORA_DESKTOP_SHOT)";
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(engine::decodePng(path, w, h, rgba)) << path;
    ASSERT_GT(w, 0);
    // The frame is 640 x 1136 shown show-all: the window keeps that shape.
    EXPECT_NEAR(static_cast<double>(h) / w, 1136.0 / 640.0, 0.01);
    size_t lit = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) lit += rgba[i] + rgba[i + 1] + rgba[i + 2] > 60;
    EXPECT_GT(lit, rgba.size() / 4 / 2) << "most of the window should show the title room, not black";
}

}  // namespace
