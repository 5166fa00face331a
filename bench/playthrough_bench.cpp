// Memory over the whole game in one process, every frame drawn at 640 x 1136
// as the desktop draws it (pictures decoded on two workers a megabyte ahead
// of their upload, uploaded on a loader thread, their pixels freed once the
// GL holds them, the heap's free pages given back once a stage's pictures
// went): the title, then
// every stage from the select to its clear and home again, as the playthrough
// test plays them, then the ending. Prints the peak memory at the title and
// at the end, and the GL's pictures: at the title (the shared ones), the most
// at once, and the most two stages in a row brought.
//
//   build/bench/velmora_playthrough_bench
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "PlaythroughSteps.h"
#include "platform/common/GlesRenderer.h"
#include "platform/desktop/MemoryUse.h"
#include "platform/headless/Screenshot.h"
#include "platform/headless/Session.h"

namespace {

// A line of /proc/self/status in MB ("VmHWM", "VmRSS").
double statusMb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
    return 0;
}

// The peak memory: the kernel's high-water mark alone reads low by up to a
// megabyte or two here (it is kept from per-CPU counters, and once read
// higher it has been seen to read lower later), so the most of it and of
// the resident size read after each upload and each frame.
struct Peak {
    double mb = 0;
    void sample() { mb = std::max({mb, statusMb("VmHWM"), statusMb("VmRSS")}); }
};

}  // namespace

int main() {
    desktop::returnLargeBlocksWhenFreed();  // as the desktop does
    constexpr int kW = 640, kH = 1136;
    headless::SessionOptions options;
    options.screenWidth = kW;
    options.screenHeight = kH;
    headless::Session s(options);
    s.director().setPreloadWorkers(2);
    std::string error;
    platform::GlesRenderer* renderer = platform::offscreenTarget(kW, kH, error);
    if (!renderer) {
        std::fprintf(stderr, "playthrough bench: %s\n", error.c_str());
        return 1;
    }
    renderer->setLoader(platform::offscreenLoader(error));  // pictures go up on a thread of their own, as on the desktop
    engine::TextureCache& cache = s.director().textures();
    renderer->forgetTextures();
    renderer->setTextureCache(&cache, platform::GlesRenderer::AfterUpload::ReleasePixels);
    cache.setPreloadBacklog(desktop::kPreloadBacklog);
    desktop::FreedMemory freed;
    size_t most = 0;
    Peak peak;
    int peakStage = 0, stageNow = 0;
    s.setFrameHooks({}, [&] {
        renderer->uploadPreloaded(cache, platform::GlesRenderer::kUploadBudget);
        freed.returnAfter(cache.lettings());
        const double before = peak.mb;
        peak.sample();
        renderer->drawFrame(s.director().drawList(), platform::ViewFit::of(s.director()), kW, kH);
        uint8_t px[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);  // the frame done, as a swap waits for it
        peak.sample();
        if (peak.mb > before) peakStage = stageNow;
        most = std::max(most, renderer->uploadedTextureCount());
    });

    s.launch();
    s.wait(3.4);  // the loading scene, and a second of the title with every shared picture uploaded
    const double titlePeak = peak.mb;
    const size_t shared = renderer->uploadedTextureCount();
    most = shared;
    stagetest::Clear clears[51];
    size_t broughtTwo = 0, broughtLast = 0, mostEver = shared;
    for (int stage = 1; stage <= 50; ++stage) {
        stageNow = stage;
        const size_t before = renderer->uploadedTextureCount();
        most = before;
        const std::string failed = playthrough::playStage(s, stage, clears, "/tmp");
        if (!failed.empty()) {
            std::fprintf(stderr, "playthrough bench: stage %d: %s\n", stage, failed.c_str());
            return 1;
        }
        const size_t brought = most - before;
        broughtTwo = std::max(broughtTwo, brought + broughtLast);
        broughtLast = brought;
        mostEver = std::max(mostEver, most);
        if (std::getenv("VELMORA_BENCH_TRACE"))
            std::fprintf(stderr, "stage %2d: %.1f MB now, %.1f MB peak, %zu GL pictures at most, %zu now\n", stage,
                         statusMb("VmRSS"), peak.mb, most, renderer->uploadedTextureCount());
        if (stage < 50) {
            s.tap(85, 177);  // home
            s.wait(0.6);
        }
        if (std::getenv("VELMORA_BENCH_TRACE"))
            std::fprintf(stderr, "  home: %.1f MB, log %zu lines\n", statusMb("VmRSS"), s.log().size());
    }
    s.tap(160, 177);  // "next" after stage 50
    s.wait(1.3);
    std::printf("peak memory at the title   %.1f MB\n", titlePeak);
    std::printf("peak memory at the end     %.1f MB (+%.1f MB, reached in stage %d), now %.1f MB\n", peak.mb,
                peak.mb - titlePeak, peakStage, statusMb("VmRSS"));
    std::printf("GL pictures at the title   %zu (the shared ones)\n", shared);
    std::printf("GL pictures at the end     %zu, at most %zu at once\n", renderer->uploadedTextureCount(), mostEver);
    std::printf("most two stages in a row brought %zu\n", broughtTwo);
    renderer->setTextureCache(nullptr);
    return 0;
}
