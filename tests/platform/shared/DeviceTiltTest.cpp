// The keyboard's simulated attitude must read as a phone would: stage rules
// compare these numbers with strict thresholds (0.7 < x < 1, 0.86 <= y ...).
#include <gtest/gtest.h>

#include <cmath>

#include "DeviceTilt.h"

namespace {

using frontend::DeviceTilt;
using engine::Acceleration;

::testing::AssertionResult same(const Acceleration& got, const Acceleration& want, double tol = 1e-12) {
    // The bound applies to each component and includes tol itself. A NaN makes its comparison
    // false, so it is reported as a failure with both readings.
    if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol && std::fabs(got.z - want.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

TEST(DeviceTilt, AttitudesReadAsThePhoneDefinesThem) {
    struct Case {
        double roll, pitch;
        bool faceDown;
        Acceleration want;
        const char* why;
    } cases[] = {
        {0, 0, false, {0, 0, -1}, "flat, face up"},
        {90, 0, false, {1, 0, 0}, "right edge straight down"},
        {-90, 0, false, {-1, 0, 0}, "left edge straight down"},
        {0, 90, false, {0, -1, 0}, "held upright in portrait"},
        {0, -90, false, {0, 1, 0}, "upside down"},
        {30, 0, false, {0.5, 0, -std::sqrt(3.0) / 2}, "right edge 30 degrees down"},
        {0, 0, true, {0, 0, 1}, "face down"},
        {30, 0, true, {-0.5, 0, std::sqrt(3.0) / 2}, "turned over: x and z change sign"},
        {180, 0, false, {0, 0, 1}, "rolled all the way over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh object for each row, so no attitude or face-down state carries over from the row
        // before.
        DeviceTilt t;
        t.setAngles(c.roll, c.pitch);
        if (c.faceDown) t.toggleFaceDown();
        EXPECT_TRUE(same(t.gravity(), c.want, 1e-12));
    }
}

TEST(DeviceTilt, RestingReadingsAreExact) {
    // Exact values matter: stages test "x < 1" and "reads 1 g or more" strictly.
    DeviceTilt t;
    EXPECT_EQ(t.gravity().x, 0.0);
    EXPECT_EQ(t.gravity().z, -1.0);
    // EXPECT_EQ with 0.0 would let -0 pass, as the two compare equal; only the sign bit tells them
    // apart.
    EXPECT_FALSE(std::signbit(t.gravity().y)) << "-0 would print as -0.00";
    t.setAngles(90, 0);
    EXPECT_EQ(t.gravity().x, 1.0) << "exactly 1 at exactly 90 degrees";
    // The sine here is about 1 - 1.5e-8: distinct from 1 in a double, but it would round to 1 in a
    // float.
    t.setAngles(89.99, 0);
    EXPECT_LT(t.gravity().x, 1.0);
    t.layFlat();
    t.toggleFaceDown();
    EXPECT_EQ(t.gravity().z, 1.0);
    EXPECT_EQ(t.gravity().x, 0.0);
}

TEST(DeviceTilt, HeldKeysTurnAtTheirRateAndStopAtHalfATurn) {
    DeviceTilt t;
    // The arguments are roll rate, pitch rate and seconds: 90 degrees a second for 0.5 s gives 45.
    t.turn(90, 0, 0.5);
    EXPECT_DOUBLE_EQ(t.rollDegrees(), 45);
    EXPECT_NEAR(t.gravity().x, std::sqrt(0.5), 1e-12) << "positive roll is the right edge going down";
    t.turn(0, -DeviceTilt::kDegreesPerSecond, 1);
    EXPECT_GT(t.gravity().y, 0) << "negative pitch lowers the top edge";
    // Ten seconds of small steps, starting from 45. The exact 180 shows that the angle is clamped
    // there, neither wrapped to -180 nor left with summed rounding error.
    for (int i = 0; i < 600; ++i) t.turn(DeviceTilt::kDegreesPerSecond, 0, 1.0 / 60);
    EXPECT_EQ(t.rollDegrees(), 180);
    for (int i = 0; i < 1200; ++i) t.turn(0, DeviceTilt::kDegreesPerSecond, 1.0 / 60);
    EXPECT_EQ(t.pitchDegrees(), 180);
    // Half a turn on both axes brings gravity back to about (0, 0, -1), so isFlat cannot be judged
    // from the reading alone.
    EXPECT_FALSE(t.isFlat());
    t.layFlat();
    EXPECT_TRUE(t.isFlat());
    EXPECT_TRUE(same(t.gravity(), {0, 0, -1}));
}

// Roll and pitch must combine as rotations: with independent sines, 90 and 90 would read x 1, y
// -1, a squared length of 2.
TEST(DeviceTilt, AlwaysOneG) {
    for (double roll = -180; roll <= 180; roll += 22.5)
        for (double pitch = -180; pitch <= 180; pitch += 15)
            for (bool down : {false, true}) {
                DeviceTilt t;
                t.setAngles(roll, pitch);
                if (down) t.toggleFaceDown();
                const Acceleration g = t.gravity();
                EXPECT_NEAR(g.x * g.x + g.y * g.y + g.z * g.z, 1.0, 1e-12) << roll << " " << pitch << " " << down;
            }
}

TEST(DeviceTilt, IndicatorText) {
    EXPECT_EQ(frontend::formatAcceleration({0.866, 0, -0.5}), "x 0.87 y 0.00 z -0.50");
    // -0.001 is not zero but rounds to it at two decimals, so the sign has to go for rounded
    // values too, not just for a true -0.
    EXPECT_EQ(frontend::formatAcceleration({-0.001, -0.0, 1}), "x 0.00 y 0.00 z 1.00") << "no -0.00";
}

}  // namespace
