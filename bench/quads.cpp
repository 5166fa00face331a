// Our renderer drawing what bench/reference/sdl_quads.c draws: N rotated
// 64-point quads from one 128x128 picture, in a hidden 640x1136 window showing
// the 320x568 design area, a pixel read back and the window swapped each
// frame. Prints the median and 90th percentile frame in the same form.
//
//   SDL_RENDER_DRIVER=opengles2 xvfb-run -a velmora_quads N FRAMES
//   velmora_quads N FRAMES offscreen   (EGL surfaceless, as rawgl_quads: no window, no swap)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/DrawList.h"
#include "engine/TextureCache.h"
#include "platform/common/GlesRenderer.h"
#include "platform/headless/Screenshot.h"

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 30, frames = std::max(1, argc > 2 ? std::atoi(argv[2]) : 600);
    const bool offscreen = argc > 3 && std::string(argv[3]) == "offscreen";
    std::string error;
    platform::GlesRenderer* target = offscreen ? platform::offscreenTarget(640, 1136, error) : nullptr;
    if (offscreen && !target) {
        std::fprintf(stderr, "velmora_quads: %s\n", error.c_str());
        return 1;
    }
    if (!offscreen && SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "velmora_quads: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    platform::GlesRenderer own;
    if (!offscreen) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("quads", 0, 0, 640, 1136, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context || SDL_GL_MakeCurrent(window, context) != 0 || !own.init(error)) {
            std::fprintf(stderr, "velmora_quads: no GLES2 window: %s %s\n", SDL_GetError(), error.c_str());
            return 1;
        }
        SDL_GL_SetSwapInterval(0);
    }
    platform::GlesRenderer& renderer = offscreen ? *target : own;
    std::vector<uint8_t> px(128 * 128 * 4);
    for (int i = 0; i < 128 * 128; i++) {
        px[4 * i] = static_cast<uint8_t>(i & 255);
        px[4 * i + 1] = static_cast<uint8_t>((i >> 7) & 255);
        px[4 * i + 2] = 128;
        px[4 * i + 3] = 200;
    }
    const engine::Texture picture("piece.png", 128, 128, std::move(px));
    platform::ViewFit fit;
    fit.scale = 2;
    fit.designSize = {320, 568};
    engine::DrawList list;
    list.designSize = fit.designSize;
    std::vector<double> dt;
    using Clock = std::chrono::steady_clock;
    for (int fr = 0; fr < frames; fr++) {
        const Clock::time_point t0 = Clock::now();
        // Placed as the peer places them (its y runs down), turned about their centres.
        list.quads.clear();
        for (int i = 0; i < n; i++) {
            const float cx = static_cast<float>(40 + (i * 37) % 240), cy = 568.0f - static_cast<float>(60 + (i * 53) % 440);
            const float a = -static_cast<float>(0.573 * (fr + i) * M_PI / 180), c = std::cos(a), s = std::sin(a);
            engine::DrawQuad q;
            q.texture = &picture;
            const float qx[4] = {-32, 32, 32, -32}, qy[4] = {-32, -32, 32, 32};
            for (int k = 0; k < 4; ++k) q.corners[k] = {cx + qx[k] * c - qy[k] * s, cy + qx[k] * s + qy[k] * c};
            list.quads.push_back(q);
        }
        renderer.drawFrame(list, fit, 640, 1136);
        uint8_t one[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, one);
        if (window) SDL_GL_SwapWindow(window);
        dt.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    std::sort(dt.begin(), dt.end());
    std::printf("velmora_renderer quads=%d frames=%d median_us=%.1f p90_us=%.1f\n", n, frames, dt[dt.size() / 2] * 1e6,
                dt[dt.size() * 9 / 10] * 1e6);
    if (window) {
        own.contextLost();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    return 0;
}
