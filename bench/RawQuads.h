// The reference loops a frame of the game is measured against: the same quads
// drawn by the plainest GLES2 loop that can draw them (the floor), and by
// SDL2's own 2D renderer (what a game on SDL2 would usually use).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/DrawList.h"

namespace engine {
class TextureCache;
}

namespace bench {

// A frame's quads in target pixels (origin bottom-left), with their pictures.
struct Frame {
    struct Picture {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
    };
    struct Quad {
        int picture = -1;  // -1: solid
        float x[4], y[4];  // pixels, bottom-left, bottom-right, top-right, top-left
        float u0, v0, u1, v1;
        uint8_t r, g, b, a;
    };
    int width = 0, height = 0;
    std::vector<Picture> pictures;
    std::vector<Quad> quads;
};

// The list as the headless screen draws it: show-all of the design area into w x h.
Frame frameOf(const engine::DrawList& list, float scale, engine::Vec2 offsetPx, int w, int h,
              engine::TextureCache* cache = nullptr);

// Median seconds of one frame drawn and finished (glFinish), over `reps`.
// False with `error` set when the loop cannot run here.
class RawGlesLoop {
public:
    // Needs a current GLES2 context with the target bound.
    bool draw(const Frame& frame, int reps, double& seconds, std::string& error);
};

class SdlRendererLoop {
public:
    ~SdlRendererLoop();
    // Opens SDL's off-screen video driver and its GLES2 renderer on first use;
    // the caller's EGL context is made current again before returning.
    bool draw(const Frame& frame, int reps, double& seconds, std::string& error);
    std::string rendererName() const { return m_name; }

private:
    bool open(int w, int h, std::string& error);
    void* m_window = nullptr;
    void* m_renderer = nullptr;
    void* m_context = nullptr;
    std::string m_name;
    int m_w = 0, m_h = 0;
};

double median(std::vector<double> v);
// Waits for the frame by reading a pixel of it back, as every loop here does.
void finishFrame();

}  // namespace bench
