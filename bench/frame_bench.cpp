// Frame cost: update (actions and steps) plus building the draw list for a
// scene of N sprites, and a whole stage frame on the headless backend.
#include <benchmark/benchmark.h>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "platform/headless/Screenshot.h"
#include "platform/headless/Session.h"

namespace {

void FrameOfNSprites(benchmark::State& state) {
    engine::Director director(VELMORA_DEFAULT_ASSETS);
    director.setFrameSize({640, 1136});
    director.setDesignResolution({320, 568});
    auto scene = engine::Scene::create("Bench");
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto s = engine::Sprite::create(i % 2 ? "d7_5.png" : "d2_2.png");
        s->setPosition({static_cast<float>(i % 320), static_cast<float>((i * 7) % 480)});
        s->setRotation(static_cast<float>(i % 360));
        // Half of them are animated, as a busy room would be.
        if (i % 2) s->runAction(engine::repeat(engine::sequence(engine::moveTo(0.5f, {10, 10}), engine::fadeOut(0.5f)), 1000000));
        scene->addChild(std::move(s), i % 5);
    }
    director.runWithScene(std::move(scene));
    for (auto _ : state) {
        director.mainLoop(1.0f / 60.0f);
        benchmark::DoNotOptimize(director.drawList().quads.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(FrameOfNSprites)->Arg(50)->Arg(500)->Arg(5000);

void StageFrameHeadless(benchmark::State& state) {
    headless::Session session;
    session.launchStage(1);
    session.wait(1.1);
    for (auto _ : state) session.frames(1);
}
BENCHMARK(StageFrameHeadless);

// Drawing a stage frame off-screen (EGL surfaceless) and reading it back.
void StageDrawHeadless(benchmark::State& state) {
    headless::Session session;
    session.launchStage(1);
    session.wait(1.1);
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    std::string error;
    if (!platform::captureFrame(session.director(), w, h, rgba, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        session.frames(1);
        if (!platform::captureFrame(session.director(), w, h, rgba, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(StageDrawHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
