#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "EngineWorld.h"

// Pictures: the cached picture, a missing one, and the frame animation.
namespace {

using namespace engine;
using namespace enginetest;

TEST(Sprite, MissingPictureGivesAVisiblePlaceholder) {
    engine::Director director("/nonexistent");
    testing::internal::CaptureStderr();
    auto s = engine::Sprite::create("nothing_here.png");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_TRUE(s->texture()->isPlaceholder());
    EXPECT_GT(s->contentSize().width, 0);
    EXPECT_NE(err.find("nothing_here.png"), std::string::npos);
    // Loaded once: a second sprite neither reloads nor logs again.
    testing::internal::CaptureStderr();
    auto again = engine::Sprite::create("nothing_here.png");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(again->texture(), s->texture());
}

// A pipe or a folder where a picture or a font should be would block the game
// on its read; it is treated as missing.
TEST(Sprite, APipeOrFolderInAPicturesPlaceIsMissingNotAHang) {
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "pipe-assets";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "folder.png");
    ASSERT_EQ(mkfifo((root / "pipe.png").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((root / "pipe.fnt").c_str(), 0600), 0);
    engine::Director director(root.string());
    testing::internal::CaptureStderr();
    for (const char* name : {"pipe.png", "folder.png"}) {
        auto s = engine::Sprite::create(name);
        EXPECT_TRUE(s->texture()->isPlaceholder()) << name;
    }
    std::string text;
    EXPECT_FALSE(director.textures().readText("pipe.fnt", text));
    testing::internal::GetCapturedStderr();
    std::filesystem::remove_all(root);
}

TEST(Sprite, FrameAnimationCyclesItsFrames) {
    World s;
    s.run("A");
    auto sprite = Sprite::createEmpty();
    Sprite* sp = sprite.get();
    s.director.runningScene()->addChild(std::move(sprite));
    const Texture* sheet = s.director.textures().get("goal.png");  // a placeholder here: fine for rectangles
    AnimationDef def{.delaySeconds = 0.24f, .loops = kLoopForever};
    for (float x : {0.0f, 30.0f, 60.0f}) def.frames.push_back({sheet, {{x, 0}, {30, 30}}});
    sp->runAction(animate(std::move(def)));
    s.frames(1);
    EXPECT_EQ(sp->frameRect().origin.x, 0);
    s.frames(15);  // 16 frames = 0.267 s
    EXPECT_EQ(sp->frameRect().origin.x, 30);
    s.frames(29);  // 0.75 s: round again
    EXPECT_EQ(sp->frameRect().origin.x, 0);
    EXPECT_EQ(sp->contentSize(), (Size{30, 30}));
}

}  // namespace
