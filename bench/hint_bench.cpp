// The hint panel's frame with normal steps and with a damaged steps file's
// step of a megabyte (in words, and as one word): the frame's time, what it
// lays out, and what the loaded step keeps. The megabyte ones should cost
// about what the longest real step costs (the panel holds only so much).
//   build/bench/velmora_hint_bench
#include <benchmark/benchmark.h>

#include <string>

#include "FrontendTexts.h"
#include "FingerInput.h"
#include "Hints.h"
#include "Overlay.h"
#include "engine/Director.h"

namespace {

// The longest English step of the real steps file: a normal step that fills the panel most.
std::string longestRealStep() {
    engine::Director director(VELMORA_DEFAULT_ASSETS);
    std::string text, longest;
    director.textures().readText(frontend::HintBook::kFile, text);
    const frontend::HintBook book = frontend::HintBook::parse(text);
    for (int stage = 1; stage <= 50; ++stage)
        for (const frontend::HintStep& step : book.stage(stage))
            if (step.en.size() > longest.size()) longest = step.en;
    return longest;
}

std::string megabyte(const std::string& piece) {
    std::string s;
    while (s.size() < (1u << 20)) s += piece;
    return s;
}

void hintFrame(benchmark::State& state, const std::string& en) {
    engine::Director director(VELMORA_DEFAULT_ASSETS);
    director.setFrameSize({640, 1136});
    director.setDesignResolution({320, 568});
    frontend::Overlay overlay(director, frontend::FrontendTexts::of("en"));
    {
        const std::string file = "1\t1\tstage01_1.png\t" + en + "\tx\n";
        overlay.hints().setBook(frontend::HintBook::parse(file));
    }
    const int scene = 0;
    overlay.hints().setStage(1, &scene);
    overlay.hints().press();
    engine::DrawList out;
    for (auto _ : state) {
        out.quads.clear();
        overlay.build(out, {}, nullptr, 0);
        benchmark::DoNotOptimize(out.quads.data());
    }
    state.counters["quads"] = static_cast<double>(out.quads.size());
    state.counters["frame_bytes"] = static_cast<double>(out.quads.size() * sizeof(engine::DrawQuad));
    state.counters["step_bytes"] = static_cast<double>(overlay.hints().current()->en.size());
}

void BM_HintPanel_ShortStep(benchmark::State& state) { hintFrame(state, "Tap the switch to the right of the door."); }
void BM_HintPanel_LongestRealStep(benchmark::State& state) { hintFrame(state, longestRealStep()); }
void BM_HintPanel_MegabyteOfWords(benchmark::State& state) { hintFrame(state, megabyte("tap the switch ")); }
void BM_HintPanel_MegabyteWord(benchmark::State& state) { hintFrame(state, std::string(1 << 20, 'x')); }

BENCHMARK(BM_HintPanel_ShortStep);
BENCHMARK(BM_HintPanel_LongestRealStep);
BENCHMARK(BM_HintPanel_MegabyteOfWords);
BENCHMARK(BM_HintPanel_MegabyteWord);

}  // namespace

BENCHMARK_MAIN();
