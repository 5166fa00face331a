// Every stage under a storm of random input: touches (single and sets, with
// moves, ends and cancels that need not match; now and then a point out to
// the float range or infinite), accelerometer samples out to the extremes,
// back keys and trips to the background. Nothing may crash or
// trip the sanitizers, and afterwards the stage's solution still clears it
// from a retry. VELMORA_STORM_EVENTS sets the events per stage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <random>

#include "SolutionScripts.h"
#include "app/Navigation.h"
#include "platform/headless/Replay.h"
#include "platform/headless/Session.h"
#include "stage/GameSceneDefault.h"
#include "tests/game/stages/StageFixture.h"

namespace {

using headless::Session;

long stormEvents() {
    const char* v = std::getenv("VELMORA_STORM_EVENTS");
    const long n = v ? std::strtol(v, nullptr, 10) : 0;
    return n > 0 ? n : 100000;
}

std::string sceneOf(int stage) { return "GameScene" + std::to_string(stage); }

bool onStage(Session& s, int stage) { return s.runningSceneName() == sceneOf(stage); }

// Back keys, home and next take the storm away from its stage: it is brought
// back at once, so random taps on the title never play other stages.
void backToStage(Session& s, int stage) {
    if (onStage(s, stage)) return;
    s.foreground();
    velmora::gameServices(s.director()).startGame(stage);
    s.wait(1.1);
}

double extremeSample(std::mt19937& rng) {
    static const double kExtremes[] = {0.0, 0.7, -0.7, 0.8, -0.8, 0.86, 1.05, 1.0, -1.0, 2.5, -2.5, 9.80665,
                                       1e6, -1e6, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN(), 5e-324};
    return kExtremes[rng() % std::size(kExtremes)];
}

// Only scripts can send such points, but no input may reach undefined
// behaviour: out to the float range, infinities and NaN.
float extremeCoordinate(std::mt19937& rng) {
    constexpr float kMax = std::numeric_limits<float>::max();
    static const float kExtremes[] = {3e9f, -3e9f, 2147483648.0f, -2147483904.0f, 1e30f, -1e30f, kMax, -kMax,
                                      std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity(),
                                      std::numeric_limits<float>::quiet_NaN()};
    return kExtremes[rng() % std::size(kExtremes)];
}

void storm(Session& s, int stage, long events, std::mt19937& rng) {
    std::uniform_real_distribution<float> inRoomX(-40, 360), inRoomY(-40, 610);
    // One point in sixteen is far outside anything a screen gives.
    auto x = [&](std::mt19937& r) { return r() % 16 == 0 ? extremeCoordinate(r) : inRoomX(r); };
    auto y = [&](std::mt19937& r) { return r() % 16 == 0 ? extremeCoordinate(r) : inRoomY(r); };
    std::uniform_real_distribution<double> tilt(-1.3, 1.3);
    std::vector<int> down;  // ids the storm believes are down (ends and cancels may still be stray)
    for (long i = 0; i < events; ++i) {
        const unsigned r = rng() % 1000;
        if (r < 520) {
            std::vector<Session::Finger> fingers;
            const int n = 1 + static_cast<int>(rng() % (rng() % 4 == 0 ? 3 : 1));
            for (int k = 0; k < n; ++k) fingers.push_back({static_cast<int>(rng() % 5), x(rng), y(rng)});
            switch (rng() % 4) {
                case 0: s.down(fingers); break;
                case 1: case 2: s.move(fingers); break;
                default: s.up(fingers); break;
            }
        } else if (r < 540) {
            s.cancel({static_cast<int>(rng() % 5)});
        } else if (r < 860) {
            s.frames(1 + static_cast<int>(rng() % 3));
        } else if (r < 980) {
            if (rng() % 4 == 0) s.accel(extremeSample(rng), extremeSample(rng), extremeSample(rng));
            else s.accel(tilt(rng), tilt(rng), tilt(rng));
        } else if (r < 996) {
            s.background();
            if (rng() % 2) s.tap(x(rng), y(rng));
            s.frames(1);
            s.foreground();
        } else {
            s.back();
        }
        if (r >= 540 && r < 860) backToStage(s, stage);
    }
}

class Storm : public testing::TestWithParam<int> {};

TEST_P(Storm, LeavesTheStageSolvableFromARetry) {
    const int stage = GetParam();
    const std::optional<std::string> script = solutions::textOf(stage);
    if (!script) GTEST_SKIP() << "no solution for stage " << stage;
    std::vector<headless::Command> solution;
    std::string error;
    ASSERT_TRUE(headless::parseScript(*script, solution, error)) << error;

    Session s;
    s.launchStage(stage);
    s.wait(1.1);
    std::mt19937 rng(static_cast<unsigned>(stage) * 7919u);
    storm(s, stage, stormEvents(), rng);

    // Fingers up, the device flat and in front, then a retry of the stage.
    s.foreground();
    s.cancel({0, 1, 2, 3, 4});
    s.accel(0, 0, -1);
    s.frames(1);
    backToStage(s, stage);
    auto* layer = dynamic_cast<velmora::GameSceneDefault*>(s.director().runningScene()->mainLayer());
    ASSERT_NE(layer, nullptr);
    layer->retryGame(nullptr);
    const size_t from = s.log().size();
    ASSERT_TRUE(headless::runScript(s, solution, testing::TempDir(), error)) << error;
    EXPECT_TRUE(stagetest::clearSince(s, from, stage)) << "the solution no longer clears stage " << stage << " after the storm";
}

INSTANTIATE_TEST_SUITE_P(Stages, Storm, testing::Range(1, 51),
                         [](const testing::TestParamInfo<int>& i) { return "stage" + std::to_string(i.param); });

}  // namespace
