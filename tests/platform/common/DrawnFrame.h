// A frame drawn through the headless screenshot path (EGL surfaceless, Mesa's
// software rasteriser when there is no GPU) and read back, for the renderer's
// and the screenshot's tests: what they check is what a player would see.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/headless/Screenshot.h"

namespace drawntest {

using engine::DrawQuad;
using engine::Size;

class QuadNode : public engine::Node {
public:
    std::vector<DrawQuad> quads;

protected:
    // Ignores the transform, so the corners are used as design points just as the test wrote them.
    // The quads are appended in their given order, which is also the order in which they cover
    // each other.
    void draw(engine::DrawList& out, const engine::AffineTransform&) const override {
        out.quads.insert(out.quads.end(), quads.begin(), quads.end());
    }
};

// Corners run from (x0, y0) along the top edge and round to (x0, y1). Texture coordinates and clip
// keep DrawQuad's defaults, and tests that need others set them on the result.
inline DrawQuad quad(float x0, float y0, float x1, float y1, float r, float g, float b, float a = 1,
              const engine::Texture* t = nullptr) {
    DrawQuad q;
    q.texture = t;
    q.corners[0] = {x0, y0};
    q.corners[1] = {x1, y0};
    q.corners[2] = {x1, y1};
    q.corners[3] = {x0, y1};
    q.r = r;
    q.g = g;
    q.b = b;
    q.a = a;
    return q;
}

struct Rgba {
    // Wider than the bytes they come from, so that differences in near can be negative.
    int r, g, b, a;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// Compares each channel by itself, the tolerance included: with 3, a red of 252 passes for 255 and
// 251 does not. A tolerance of 0 demands equal pixels. The result carries both colours, so a
// failed EXPECT_TRUE prints them.
inline ::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance = 3) {
    const bool ok = std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                    std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

inline constexpr Rgba kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// A director with one scene whose only node draws the given quads.
class Frame {
public:
    // The frame is in pixels and the design in points. With 100 by 100 pixels over 50 by 50
    // points, the point (25, 25) lands at pixel (50, 50).
    Frame(Size framePx, Size design) : m_director("assets") {
        m_director.setFrameSize(framePx);
        m_director.setDesignResolution(design);
        auto scene = engine::Scene::create("RendererTest");
        // The scene owns the node and m_node only points to it, so the pointer holds as long as
        // the director keeps this scene.
        m_node = scene->addChild(std::make_unique<QuadNode>());
        m_director.runWithScene(std::move(scene));
    }
    // False (and the test skipped) only when this machine has no off-screen GL at all.
    bool draw(std::vector<DrawQuad> quads) {
        // Replaces the previous quads, so one Frame can draw several pictures in turn.
        m_node->quads = std::move(quads);
        m_director.mainLoop(0);
        std::string error;
        // Fills the size and the pixels that at, width and height read, so those are meaningful
        // only after a draw that returned true.
        if (platform::captureFrame(m_director, m_w, m_h, m_rgba, error)) return true;
        m_error = error;
        return false;
    }
    Rgba at(int x, int y) const {  // pixels, origin top-left
        // Rows are packed without padding, four bytes a pixel: in a frame 100 wide, (50, 25)
        // starts at byte (25 * 100 + 50) * 4 = 10200. There is no range check, so x and y must lie
        // inside the frame.
        const uint8_t* p = &m_rgba[(static_cast<size_t>(y) * m_w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    int width() const { return m_w; }
    int height() const { return m_h; }
    const std::string& error() const { return m_error; }
    engine::Director& director() { return m_director; }

private:
    engine::Director m_director;
    QuadNode* m_node = nullptr;
    int m_w = 0, m_h = 0;
    std::vector<uint8_t> m_rgba;
    std::string m_error;
};

// A macro because GTEST_SKIP and FAIL return from the function they stand in, which must therefore
// return void. It is variadic since the commas in a braced list of quads would otherwise split it
// into several arguments. Only an error that begins with "no off-screen GL" skips the test; any
// other fails it, so that wording has to stay in step with captureFrame's.
#define DRAW_OR_SKIP(frame, ...)                                                           \
    do {                                                                                    \
        if (!(frame).draw(__VA_ARGS__)) {                                                   \
            if ((frame).error().rfind("no off-screen GL", 0) == 0) GTEST_SKIP() << (frame).error(); \
            FAIL() << (frame).error();                                                     \
        }                                                                                   \
    } while (0)

}  // namespace drawntest
