// How long an effect waits for a closed sound device (the desktop closes it
// when idle) beside one played on a device already open: from play() to the
// first mixed buffer that carries it, through SDL2_mixer on the driver
// SDL_AUDIODRIVER names (SDL's own choice when unset). "kept" holds SDL's
// sound subsystem up between closes, as the program does not.
//   build/bench/velmora_audio_reopen [RUNS]
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "SdlAudio.h"

namespace {

using Clock = std::chrono::steady_clock;
std::atomic<bool> g_armed{false};
std::atomic<Clock::rep> g_heard{0};
decltype(&Mix_SetPostMix) g_setPostMix = nullptr;

void SDLCALL listen(void*, Uint8* stream, int len) {
    if (!g_armed.load()) return;
    if (std::any_of(stream, stream + len, [](Uint8 b) { return b != 0; })) {
        g_heard.store(Clock::now().time_since_epoch().count());
        g_armed.store(false);
    }
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// From play() to the first buffer mixed with the effect in it, in ms (-1: never within 2 s).
double untilHeard(desktop::SdlAudio& audio, Clock::time_point from) {
    g_setPostMix(listen, nullptr);
    g_armed.store(true);
    audio.play("se_kacha.ogg", false);
    for (int i = 0; i < 2000 && g_armed.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (g_armed.exchange(false)) return -1;
    return ms(Clock::time_point(Clock::duration(g_heard.load())) - from);
}

std::string span(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    char b[96];
    std::snprintf(b, sizeof b, "%.1f / %.1f / %.1f", v.front(), v[v.size() / 2], v.back());
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    desktop::SdlAudio audio(VELMORA_DEFAULT_ASSETS, false);
    std::string error;
    if (!audio.open(error)) {
        std::fprintf(stderr, "no sound device: %s\n", error.c_str());
        return 1;
    }
    g_setPostMix = reinterpret_cast<decltype(&Mix_SetPostMix)>(
        SDL_LoadFunction(SDL_LoadObject("libSDL2_mixer-2.0.so.0"), "Mix_SetPostMix"));
    const std::string driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
    audio.preload("se_kacha.ogg");
    audio.setLevel(desktop::SdlAudio::kFullLevel);
    std::vector<double> open, openHeard, keptOpen, keptHeard, warm, closeLong, closeFresh;
    for (int i = 0; i < runs; ++i) {
        // In turns, so each sees the same machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        audio.stopAll();
        warm.push_back(untilHeard(audio, Clock::now()));
        for (const bool kept : {false, true}) {
            audio.stopAll();
            if (kept) SDL_InitSubSystem(SDL_INIT_AUDIO);
            const Clock::time_point c0 = Clock::now();
            audio.close();
            (kept ? closeFresh : closeLong).push_back(ms(Clock::now() - c0));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const Clock::time_point t0 = Clock::now();
            if (!audio.open(error)) {
                std::fprintf(stderr, "cannot open again: %s\n", error.c_str());
                return 1;
            }
            if (kept) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audio.setLevel(desktop::SdlAudio::kFullLevel);
            (kept ? keptOpen : open).push_back(ms(Clock::now() - t0));
            (kept ? keptHeard : openHeard).push_back(untilHeard(audio, t0));
        }
    }
    std::printf("driver %s, %d runs, ms min / median / max\n", driver.c_str(), runs);
    std::printf("open device, play to first mixed buffer:       %s\n", span(warm).c_str());
    std::printf("closed device: open (subsystem up again)       %s\n", span(open).c_str());
    std::printf("closed device: open + play to first buffer     %s\n", span(openHeard).c_str());
    std::printf("subsystem kept: open                           %s\n", span(keptOpen).c_str());
    std::printf("subsystem kept: open + play to first buffer    %s\n", span(keptHeard).c_str());
    std::printf("close, a device open 0.3 s or more            %s\n", span(closeLong).c_str());
    std::printf("close, a device opened just before            %s\n", span(closeFresh).c_str());
    return 0;
}
