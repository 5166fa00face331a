/*
 * Checks that a label whose font cannot be loaded reports the file name and then stays usable.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Label.h"

namespace {

TEST(Label, MissingFontGivesAnEmptyLabelNotACrash) {
    engine::Director director("/nonexistent");
    testing::internal::CaptureStderr();
    auto label = engine::Label::create("123", "nofont.fnt");
    // Changing the text afterwards must cope with the missing font as well.
    label->setString("4567");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nofont.fnt"), std::string::npos);
    EXPECT_EQ(label->contentSize().width, 0);
    engine::DrawList list;
    label->visit(list, engine::AffineTransform::identity());
    EXPECT_TRUE(list.quads.empty());
}

}  // namespace
