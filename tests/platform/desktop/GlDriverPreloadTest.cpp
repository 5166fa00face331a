// The GL driver is loaded on a thread while SDL starts. Where there is nothing
// to reach it must do nothing and never hold the program up; on a real display
// it must get as far as the screen's GL configs, or it silently saves nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GlDriverPreload.h"

namespace {

using desktop::GlDriverPreload;

TEST(GlDriverPreloadTest, StartsOnlyWhereSdlWillReachTheGlThroughX11) {
    const struct {
        const char *display, *driver;
        bool wanted;
    } cases[] = {
        {":0", nullptr, true},       {":0", "", true},         {":0", "x11", true},
        {":0", "wayland", false},    {":0", "dummy", false},   {":0", "offscreen", false},
        {nullptr, nullptr, false},   {"", nullptr, false},     {nullptr, "x11", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlDriverPreload::wanted(c.display, c.driver), c.wanted)
            << (c.display ? c.display : "(none)") << " / " << (c.driver ? c.driver : "(none)");
}

TEST(GlDriverPreloadTest, NothingToReachLeavesNothingDoneAndNeverHoldsTheProgramUp) {
    for (const char* display : {static_cast<const char*>(nullptr), ":9931"}) {
        GlDriverPreload preload(display);
        EXPECT_FALSE(preload.finish()) << (display ? display : "(none)");
        EXPECT_FALSE(preload.finish());  // and again, as the destructor will
    }
    GlDriverPreload released(":9931");
    released.release();  // released before its thread got anywhere: still joins
}

// Run under Xvfb by its own test (GlDriverPreload_xvfb).
TEST(GlDriverPreloadTest, OnARealDisplayTheScreensGlConfigsAreHad) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    GlDriverPreload preload(display);
    EXPECT_TRUE(preload.finish());
}

}  // namespace
