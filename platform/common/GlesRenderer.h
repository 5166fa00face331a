// Draws a frame's quads with OpenGL ES 2.0 into the current context's
// framebuffer. One renderer serves the desktop window, the headless
// off-screen target and the phone's surface.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"

namespace engine {
class Director;
class TextureCache;
}

namespace platform {

// Where the design area lands in a framebuffer (pixels, origin bottom-left, y up).
struct ViewFit {
    float scale = 1;        // framebuffer pixels per design point
    engine::Vec2 offsetPx;  // bottom-left corner of the design area
    engine::Size designSize;

    // The director's show-all fit of the design area into its frame.
    static ViewFit of(const engine::Director& director);
    // This fit (made for a frame of `framePx`) after that frame is itself
    // shown, show-all and centred, in a target of targetW x targetH pixels.
    ViewFit placedIn(engine::Size framePx, int targetW, int targetH) const;
};

// Show-all of `framePx` into a target: scale and bottom-left offset.
ViewFit showAll(engine::Size framePx, int targetW, int targetH);

class GlesRenderer {
public:
    GlesRenderer() = default;
    // Deletes its GL objects, so the same context must still be current (or
    // contextLost() was called).
    ~GlesRenderer();
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // Needs a current GLES2 context. False with `error` set when the shaders
    // cannot be built; draw calls then do nothing.
    [[nodiscard]] bool init(std::string& error);
    bool isReady() const { return m_program != 0; }

    // Clears the whole target to black, then draws the list clipped to the
    // design area: what lies over the bars is not shown.
    void drawFrame(const engine::DrawList& list, const ViewFit& fit, int targetW, int targetH);
    // Draws over what is there without clearing or clipping (overlays).
    void drawOver(const engine::DrawList& list, const ViewFit& fit, int targetW, int targetH);

    // The context died with every object in it (a phone surface was lost):
    // forget the handles; init() again in the new context.
    void contextLost();
    size_t uploadedTextureCount() const { return m_textures.size(); }

    // Uploads pictures `cache` has finished preloading until about
    // `budgetSeconds` have gone by in this call; the rest wait for the next
    // call, or are uploaded when first drawn.
    void uploadPreloaded(engine::TextureCache& cache, double budgetSeconds);
    // Deletes every uploaded picture: the next draw uploads what it needs.
    void forgetTextures();
    // When set, a picture's pixels are freed from `cache` once the GL holds
    // them (a window that never loses its context need not keep both copies).
    void setReleasePixelsFrom(engine::TextureCache* cache) { m_releaseFrom = cache; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
        float cx, cy, cr;  // clip circle in design points; cr 0: none
    };
    void draw(const engine::DrawList& list, const ViewFit& fit, int targetW, int targetH, bool clip);
    // A picture as the GL holds it; `covers` when it has no see-through pixel.
    struct Uploaded {
        unsigned name = 0;
        bool covers = false;
    };
    Uploaded textureFor(const engine::Texture* texture);
    void release();

    unsigned m_program = 0;
    unsigned m_vertexBuffer = 0, m_indexBuffer = 0, m_white = 0;
    int m_posAttr = -1, m_uvAttr = -1, m_colorAttr = -1, m_clipAttr = -1;
    int m_transformUniform = -1, m_samplerUniform = -1;
    int m_maxTextureSize = 0;
    std::unordered_map<uint32_t, Uploaded> m_textures;  // by Texture::uid(); name 0: could not upload
    std::vector<Vertex> m_vertices;
    engine::TextureCache* m_releaseFrom = nullptr;
};

}  // namespace platform
