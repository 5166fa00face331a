// The per-stage table of the README, in one run: for every stage, the logic
// cost of a frame in its busiest state, its scene's creation (cold: no picture
// decoded yet; warm), the longest frame from the title on (entering from a
// fresh start, the solution, the first clear and its result panel), and one
// frame drawn headless beside the same quads drawn by a raw GLES2 loop (the
// floor) and by SDL2's own renderer. Beside the whole frame, the game's own
// part of it (CPU of input, logic, scene and draw list building, uploads and
// GL commands) and the wait for the driver to finish drawing it. Then scene
// teardown and a shot.
//
//   build/bench/velmora_stage_bench [--stages A-B] [--reps N]
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RawQuads.h"
#include "SolutionScripts.h"
#include "app/Navigation.h"
#include "app/StageDispatch.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "platform/common/GlesRenderer.h"
#include "platform/common/PngWriter.h"
#include "platform/headless/Replay.h"
#include "platform/headless/Screenshot.h"
#include "platform/headless/Session.h"


namespace {

using Clock = std::chrono::steady_clock;
double now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }
// This thread's CPU time: the game's own part of a frame is measured so, a
// preempted frame not counted as the game's.
double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kW = 640, kH = 1136;

struct Row {
    int stage = 0;
    bool solved = false;
    double logic = 0, cold = 0, warm = 0, longest = 0, median = 0, draw = 0, raw = 0, sdl = 0;
    std::string longestAt;
    size_t quads = 0;
    std::vector<double> worstOfRun, medianOfRun;  // every fresh run's worst and median frame
    // The same of the game's own part of a frame (input, logic, scene and draw
    // list building, uploads, GL commands) and of the wait for the driver to finish it.
    std::vector<double> gameWorstOfRun, gameMedianOfRun, waitWorstOfRun, waitMedianOfRun;
};

// A fresh start as a player makes it: the loading scene (pictures preloaded and
// uploaded about 1 ms a frame, as the desktop does), the title, the tap on its door,
// the stage select, the stage's button, the stage, its solution to the first
// clear and the result panel. Every frame from the tap on the title's door on
// is timed whole: input, logic, scene creation, uploads, drawing at 640 x 1136
// and waiting for the frame to be done.
bool freshRun(int stage, Row& row, platform::GlesRenderer& renderer, bench::Frame& busiest, std::string& error) {
    renderer.forgetTextures();
    headless::Session s;
    s.director().setPreloadWorkers(2);  // as the desktop has them: the first frames are what this measures
    // Pictures handed out before they are decoded come through this run's cache, which dies with it.
    renderer.setTextureCache(&s.director().textures());
    struct Unhook {
        platform::GlesRenderer& r;
        ~Unhook() { r.setTextureCache(nullptr); }
    } unhook{renderer};
    std::vector<double> logic, whole, game, waited;
    // Each timed frame's CPU split, for the trace of the frames over 1.5 medians.
    struct Split {
        std::string at;
        double logic, uploads, drawing;
        size_t uploaded;
    };
    std::vector<Split> splits;
    double t0 = 0, extra = 0, mainDone = 0, cpu0 = 0, extraCpu = 0;
    bool timed = false;
    size_t best = 0, bestAt = 0;
    engine::DrawList bestList;
    s.setFrameHooks([&] {
                        t0 = now();
                        cpu0 = threadCpu();
                    },
                    [&] {
                        mainDone = now();
                        const double mainCpu = threadCpu();
                        logic.push_back(mainDone - t0);
                        renderer.uploadPreloaded(s.director().textures(), platform::GlesRenderer::kUploadBudget);
                        const double uploaded = now(), uploadedCpu = threadCpu();
                        const size_t before = renderer.uploadedTextureCount();
                        renderer.drawFrame(s.director().drawList(), platform::ViewFit::of(s.director()), kW, kH);
                        const double submitted = now(), submittedCpu = threadCpu();
                        bench::finishFrame();
                        const size_t drawnFresh = renderer.uploadedTextureCount() - before;
                        const double frame = now() - t0 + extra;
                        if (!timed) return;
                        whole.push_back(frame);
                        game.push_back(submittedCpu - cpu0 + extraCpu);
                        splits.push_back({s.runningSceneName() + " frame " + std::to_string(s.director().frameCount()),
                                          mainCpu - cpu0 + extraCpu, uploadedCpu - mainCpu, submittedCpu - uploadedCpu,
                                          drawnFresh});
                        waited.push_back(now() - submitted);
                        if (std::getenv("VELMORA_BENCH_TRACE") && frame > 0.002)
                            std::fprintf(stderr, "  %s frame %llu: logic %.2f, uploads %.2f, drawing %.2f ms, %zu uploaded there\n",
                                         s.runningSceneName().c_str(), static_cast<unsigned long long>(s.director().frameCount()), (mainDone - t0 + extra) * 1e3,
                                         (uploaded - mainDone) * 1e3, (now() - uploaded) * 1e3,
                                         renderer.uploadedTextureCount() - before);
                        if (frame > row.longest) {
                            row.longest = frame;
                            char split[96];
                            std::snprintf(split, sizeof split, " (logic %.2f, uploads %.2f, drawing %.2f ms, %zu uploaded there)",
                                          (mainDone - t0 + extra) * 1e3, (uploaded - mainDone) * 1e3, (now() - uploaded) * 1e3, drawnFresh);
                            row.longestAt = s.runningSceneName() + " frame " + std::to_string(s.director().frameCount()) + split;
                        }
                        const size_t q = s.director().drawList().quads.size();
                        if (q >= best && s.runningSceneName().rfind("GameScene", 0) == 0) {
                            best = q;
                            bestAt = logic.size() - 1;
                            bestList = s.director().drawList();
                        }
                        extra = extraCpu = 0;
                    });
    s.launch();
    for (int i = 0; i < 600 && s.runningSceneName() != "TitleScene"; ++i) s.frames(1);
    if (s.runningSceneName() != "TitleScene") {
        error = "the title never showed";
        return false;
    }
    s.wait(0.5);
    timed = true;
    s.tap(155, 258);  // the title's door
    for (int i = 0; i < 120 && s.runningSceneName() != "SelectStageScene"; ++i) s.frames(1);
    s.wait(0.5);
    // The stage's button on the select, pressed between two frames: its cost lands on
    // the next. Stage 1 is tapped; the others are shut on a fresh store, so their
    // button's call is made as the button makes it.
    if (stage == 1) {
        s.tap(55, 417);
    } else {
        const double c0 = now(), cpu = threadCpu();
        velmora::gameServices(s.director()).startGame(stage);
        extra = now() - c0;
        extraCpu = threadCpu() - cpu;
    }
    const std::string script = solutions::textOf(stage).value_or("");
    std::vector<headless::Command> commands;
    if (!script.empty() && headless::parseScript(script, commands, error) &&
        headless::runScript(s, commands, "", error)) {
        for (const std::string& l : s.log())
            if (l.find("clear stage=" + std::to_string(stage) + " ") != std::string::npos) row.solved = true;
    } else {
        s.wait(1.1);
    }
    error.clear();
    s.wait(3.0);  // the result panel, or the room sitting still
    row.median = bench::median(whole);
    if (std::getenv("VELMORA_BENCH_TRACE")) {
        const double m = bench::median(game);
        for (const Split& f : splits)
            if (f.logic + f.uploads + f.drawing > 1.5 * m)
                std::fprintf(stderr, "  game CPU %.3f ms (%.1f medians) at %s: logic %.3f, uploads %.3f, drawing %.3f ms, %zu uploaded there\n",
                             (f.logic + f.uploads + f.drawing) * 1e3, (f.logic + f.uploads + f.drawing) / m, f.at.c_str(),
                             f.logic * 1e3, f.uploads * 1e3, f.drawing * 1e3, f.uploaded);
    }
    row.gameWorstOfRun.push_back(*std::max_element(game.begin(), game.end()));
    row.gameMedianOfRun.push_back(bench::median(game));
    row.waitWorstOfRun.push_back(*std::max_element(waited.begin(), waited.end()));
    row.waitMedianOfRun.push_back(bench::median(waited));
    // Logic of the busiest state: the median of the frames around it.
    std::vector<double> around;
    for (size_t i = bestAt >= 15 ? bestAt - 15 : 0; i < std::min(logic.size(), bestAt + 16); ++i) around.push_back(logic[i]);
    row.logic = bench::median(around);
    row.quads = best;
    const platform::ViewFit fit = platform::ViewFit::of(s.director());
    // The busiest frame again, its pictures long uploaded: drawing alone.
    std::vector<double> times;
    for (int rep = 0; rep <= 40; ++rep) {
        const double d0 = now();
        renderer.drawFrame(bestList, fit, kW, kH);
        bench::finishFrame();
        if (rep > 0) times.push_back(now() - d0);
    }
    row.draw = bench::median(times);
    busiest = bench::frameOf(bestList, fit.scale, fit.offsetPx, kW, kH, &s.director().textures());
    renderer.forgetTextures();
    return true;
}

// Creation is the scene built and entered: the button's call and the frame in
// which the new scene enters (its layers build there).
void creation(int stage, Row& row) {
    headless::Session s;
    const double c0 = now();
    s.launchStage(stage);  // the view, an empty scene and the stage's scene, every picture decoded on the spot
    s.frames(1);
    row.cold = now() - c0;
    s.wait(1.5);
    std::vector<double> warm;
    for (int i = 0; i < 5; ++i) {
        const double w0 = now();
        velmora::gameServices(s.director()).startGame(stage);
        s.frames(1);
        warm.push_back(now() - w0);
        s.wait(1.5);
    }
    row.warm = bench::median(warm);
}

// A running scene of n animated sprites replaced by an empty one: the frame that tears it down.
double teardown(int n) {
    engine::Director director(VELMORA_DEFAULT_ASSETS);
    director.setFrameSize({kW, kH});
    director.setDesignResolution({320, 568});
    auto scene = engine::Scene::create("Crowd");
    for (int i = 0; i < n; ++i) {
        auto sp = engine::Sprite::create("d2_2.png");
        sp->setPosition({static_cast<float>(i % 320), static_cast<float>((i * 7) % 568)});
        sp->runAction(engine::repeat(engine::sequence(engine::moveTo(0.5f, {10, 10}), engine::fadeOut(0.5f)), 1000000));
        scene->addChild(std::move(sp));
    }
    director.runWithScene(std::move(scene));
    director.mainLoop(1.0f / 60);
    director.replaceScene(engine::Scene::create("Empty"));
    const double t0 = now();
    director.mainLoop(1.0f / 60);
    return now() - t0;
}

// Stage 1 sitting still, its frame drawn 600 times over: the same work each
// time, so the spread of the game's CPU a frame is the floor any worst /
// median above can reach (what the driver does on the game's thread and the
// machine's noise). Median and worst, in seconds.
std::pair<double, double> stillSpread(platform::GlesRenderer& renderer) {
    headless::Session s;
    renderer.setTextureCache(&s.director().textures());
    s.launchStage(1);
    s.wait(1.5);
    renderer.drawFrame(s.director().drawList(), platform::ViewFit::of(s.director()), kW, kH);  // its pictures uploaded
    bench::finishFrame();
    std::vector<double> cpu;
    for (int i = 0; i < 600; ++i) {
        const double c0 = threadCpu();
        s.frames(1);
        renderer.drawFrame(s.director().drawList(), platform::ViewFit::of(s.director()), kW, kH);
        cpu.push_back(threadCpu() - c0);
        bench::finishFrame();
    }
    renderer.setTextureCache(nullptr);
    renderer.forgetTextures();
    return {bench::median(cpu), *std::max_element(cpu.begin(), cpu.end())};
}

double shot(std::string& error) {
    headless::Session s;
    s.launchStage(1);
    s.wait(1.1);
    const std::string path = (std::filesystem::temp_directory_path() / "velmora_bench_shot.png").string();
    if (!platform::writeScreenshot(s.director(), path, error)) return -1;  // warm: context, uploads
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        const double t0 = now();
        if (!platform::writeScreenshot(s.director(), path, error)) return -1;
        times.push_back(now() - t0);
    }
    std::filesystem::remove(path);
    return bench::median(times);
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1, last = velmora::kStageCount, runs = 3;
    bool loader = true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--no-loader") == 0) loader = false;
    for (int i = 1; i + 1 < argc; ++i) {
        const bool bad = (std::strcmp(argv[i], "--stages") == 0 && std::sscanf(argv[i + 1], "%d-%d", &first, &last) < 1) ||
                         (std::strcmp(argv[i], "--runs") == 0 && (std::sscanf(argv[i + 1], "%d", &runs) < 1 || runs < 1));
        if (bad) {
            std::fprintf(stderr, "usage: %s [--stages A-B] [--runs N] [--no-loader]\n", argv[0]);
            return 2;
        }
    }
    if (last < first) last = first;
    std::string error;
    platform::GlesRenderer* renderer = platform::offscreenTarget(kW, kH, error);
    if (!renderer) {
        std::fprintf(stderr, "velmora_stage_bench: %s\n", error.c_str());
        return 1;
    }
    renderer->warmUp();  // as the desktop has it a few frames into the loading scene
    // Pictures go up on a thread of their own, as on the desktop; without, on the drawing thread (phone, browser).
    if (loader) renderer->setLoader(platform::offscreenLoader(error));
    bench::RawGlesLoop raw;
    bench::SdlRendererLoop sdl;
    std::vector<Row> rows;
    for (int stage = first; stage <= last; ++stage) {
        Row row;
        row.stage = stage;
        bench::Frame busiest;
        bool ran = true;
        for (int run = 0; run < runs && ran; ++run) {
            Row one;
            one.stage = stage;
            ran = platform::offscreenTarget(kW, kH, error) && freshRun(stage, one, *renderer, busiest, error);
            row.worstOfRun.push_back(one.longest);
            row.medianOfRun.push_back(one.median);
            for (auto [to, from] : {std::pair{&row.gameWorstOfRun, &one.gameWorstOfRun},
                                    std::pair{&row.gameMedianOfRun, &one.gameMedianOfRun},
                                    std::pair{&row.waitWorstOfRun, &one.waitWorstOfRun},
                                    std::pair{&row.waitMedianOfRun, &one.waitMedianOfRun}})
                to->insert(to->end(), from->begin(), from->end());
            if (run == 0 || one.longest > row.longest) {
                row.longest = one.longest;
                row.longestAt = one.longestAt;
            }
            if (run == 0) {
                row.solved = one.solved;
                row.logic = one.logic;
                row.quads = one.quads;
                row.draw = one.draw;
            }
        }
        if (!ran) {
            std::fprintf(stderr, "stage %d: %s\n", stage, error.c_str());
            continue;
        }
        creation(stage, row);
        platform::offscreenTarget(kW, kH, error);
        if (!raw.draw(busiest, 40, row.raw, error)) std::fprintf(stderr, "raw loop: %s\n", error.c_str());
        if (!sdl.draw(busiest, 40, row.sdl, error)) std::fprintf(stderr, "SDL2 renderer: %s\n", error.c_str());
        platform::offscreenTarget(kW, kH, error);
        std::fprintf(stderr, "stage %d done: longest frame %.2f ms at %s\n", stage, row.longest * 1e3, row.longestAt.c_str());
        rows.push_back(row);
    }

    std::printf("| stage | logic a frame, busiest (µs) | scene cold (ms) | scene warm (ms) | worst frame, each run (ms) | "
                "median frame (ms) | worst / median | game a frame, worst / median, each run (ms) | game worst / median | "
                "driver wait, worst / median, each run (ms) | quads | draw (ms) | raw GLES2 (ms) | SDL2 renderer (ms) | "
                "draw / raw | draw / SDL2 |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    double worstLongest = 0, worstWarm = 0, worstRaw = 0, worstSdl = 0, worstRatio = 0, worstGameRatio = 0;
    // "w / m" for each run, and the largest worst / median among them.
    const auto eachRun = [](const std::vector<double>& worst, const std::vector<double>& median, double& ratio) {
        std::string out;
        ratio = 0;
        for (size_t k = 0; k < worst.size() && k < median.size(); ++k) {
            char one[48];
            std::snprintf(one, sizeof one, "%s%.2f / %.2f", k ? ", " : "", worst[k] * 1e3, median[k] * 1e3);
            out += one;
            if (median[k] > 0) ratio = std::max(ratio, worst[k] / median[k]);
        }
        return out;
    };
    int over = 0;
    for (const Row& r : rows) {
        const double vsRaw = r.raw > 0 ? r.draw / r.raw : 0, vsSdl = r.sdl > 0 ? r.draw / r.sdl : 0;
        std::string each;
        double ratio = 0;
        for (size_t k = 0; k < r.worstOfRun.size(); ++k) {
            char one[32];
            std::snprintf(one, sizeof one, "%s%.2f", k ? " / " : "", r.worstOfRun[k] * 1e3);
            each += one;
            if (r.medianOfRun[k] > 0) ratio = std::max(ratio, r.worstOfRun[k] / r.medianOfRun[k]);
        }
        double gameRatio = 0, waitRatio = 0;
        const std::string game = eachRun(r.gameWorstOfRun, r.gameMedianOfRun, gameRatio);
        const std::string wait = eachRun(r.waitWorstOfRun, r.waitMedianOfRun, waitRatio);
        std::printf("| %d%s | %.1f | %.3f | %.3f | %s | %.2f | %.2f | %s | %.2f | %s | %zu | %.2f | %.2f | %.2f | %.2f | %.2f |\n",
                    r.stage, r.solved ? "" : " (room)", r.logic * 1e6, r.cold * 1e3, r.warm * 1e3, each.c_str(),
                    bench::median(r.medianOfRun) * 1e3, ratio, game.c_str(), gameRatio, wait.c_str(), r.quads,
                    r.draw * 1e3, r.raw * 1e3, r.sdl * 1e3, vsRaw, vsSdl);
        worstGameRatio = std::max(worstGameRatio, gameRatio);
        worstLongest = std::max(worstLongest, r.longest);
        worstWarm = std::max(worstWarm, r.warm);
        worstRaw = std::max(worstRaw, vsRaw);
        worstSdl = std::max(worstSdl, vsSdl);
        worstRatio = std::max(worstRatio, ratio);
        if (r.longest > 1.0 / 60) ++over;
    }
    std::printf("\nWorst of %zu stages, %d runs each, every frame from the title's door on timed whole: worst frame %.2f ms "
                "(%d stages over 16.7), worst / median frame %.2fx, the game's own part of a frame worst / median %.2fx "
                "(limit 1.5), warm scene creation %.2f ms (limit 2), "
                "drawing %.2fx the raw floor (limit 1.1) and %.2fx SDL2's renderer (%s; below 1 is ahead).\n",
                rows.size(), runs, worstLongest * 1e3, over, worstRatio, worstGameRatio, worstWarm * 1e3, worstRaw, worstSdl,
                sdl.rendererName().empty() ? "?" : sdl.rendererName().c_str());
    const double down = teardown(10000);
    platform::offscreenTarget(kW, kH, error);
    const auto [stillMedian, stillWorst] = stillSpread(*renderer);
    const double png = shot(error);
    std::printf("\n| other | time |\n|---|---|\n");
    std::printf("| tearing down a running scene of 10,000 animated sprites | %.2f ms |\n", down * 1e3);
    std::printf("| stage 1 sitting still, 600 frames: the game's CPU a frame, worst / median | %.2f / %.2f ms (%.2fx) |\n",
                stillWorst * 1e3, stillMedian * 1e3, stillMedian > 0 ? stillWorst / stillMedian : 0);
    if (png >= 0) std::printf("| a 640x1136 shot of stage 1 (draw, read back, PNG written) | %.2f ms |\n", png * 1e3);
    else std::printf("| a 640x1136 shot | failed: %s |\n", error.c_str());
    return 0;
}
