// Draws a frame's quads with OpenGL ES 2.0 into the current context's
// framebuffer. One renderer serves the desktop window, the headless
// off-screen target and the phone's surface.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "TextureLoader.h"

namespace engine {
class Director;
class TextureCache;
struct Upload;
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

// Target pixels, origin bottom-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// The whole pixels the design area covers under `fit` (what a frame is clipped to).
PixelRect designPixels(const ViewFit& fit);
// The part of a target of targetW x targetH to repaint for a change within
// `area`: the whole target when the change reaches the design area's edge
// and there are bars, which continue its outermost pixels.
PixelRect withBars(const PixelRect& area, const ViewFit& fit, int targetW, int targetH);
// The pixels a rectangle of design points touches under `fit`, a pixel of
// margin around it (filtering), within a target of targetW x targetH.
PixelRect pixelsOf(const engine::Rect& design, const ViewFit& fit, int targetW, int targetH);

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
    bool isReady() const { return m_plain.id != 0; }
    // Builds what init() leaves for later (the programs for solid colours and
    // the circle clip) once the first frame is out, then draws once with every
    // program and state the frames use (nothing that shows), so that no later
    // frame pays for a first use. A piece a call, each at most a compile:
    // true while there is more (and again from the start in a new context).
    // Until the solid program is built, solid quads are drawn as pictures of
    // a white texel, the same pixels.
    bool warmUpNext();
    void warmUp() {
        while (warmUpNext()) {
        }
    }

    // Clears the whole target to black, then draws the list clipped to the
    // design area: what lies over the bars is not shown. Where the target's
    // shape leaves bars, the room goes on under them: the design area's
    // outermost row (or column) of pixels is stretched across each bar.
    // Nothing in the design area changes.
    void drawFrame(const engine::DrawList& list, const ViewFit& fit, int targetW, int targetH);
    // Draws over what is there without clearing or clipping (overlays).
    void drawOver(const engine::DrawList& list, const ViewFit& fit, int targetW, int targetH);
    // While set, drawFrame() and drawOver() touch only these pixels and leave
    // the rest of the target as it is (a target that keeps its last frame
    // repaints only what changed).
    void setRepaintArea(std::optional<PixelRect> area) { m_area = area; }
    // Nothing but this renderer uses the context (the browser's canvas): what it
    // set stays set from frame to frame and is not set again. Off by default:
    // each frame then sets everything it relies on.
    void setSoleUser(bool sole) {
        m_soleUser = sole;
        forgetState();
    }
    // Something else used the context: the next frame sets everything again.
    void forgetState() { m_gl = {}; }

    // The context died with every object in it (a phone surface was lost):
    // forget the handles; init() again in the new context.
    void contextLost();
    size_t uploadedTextureCount() const { return m_textures.size(); }

    // Uploads pictures `cache` has finished preloading until about
    // `budgetSeconds` have gone by in this call (at least one); the rest wait
    // for the next call, or are uploaded when first drawn. With a loader,
    // they are handed to it one at a time (the next once the last is in)
    // and the call takes next to no time.
    // What a frame allows: a room's pictures, uploaded during the fade into
    // it, never make a frame much longer.
    static constexpr double kUploadBudget = 0.001;
    void uploadPreloaded(engine::TextureCache& cache, double budgetSeconds);
    // Preloaded pictures go up on `loader`'s thread from now on (null: on
    // this one again). A picture drawn before its upload is done waits for
    // it: nothing is ever drawn half there. Set it with the cache, which
    // then waits for the loader before it frees pixels.
    void setLoader(std::unique_ptr<TextureLoader> loader);
    bool hasLoader() const { return m_loader != nullptr; }
    // Deletes every uploaded picture: the next draw uploads what it needs.
    void forgetTextures();
    // The cache the drawn pictures come from: a picture it handed out before
    // decoding it gets its pixels from it when first drawn, and one it lets
    // go is deleted here before the next upload or draw. With
    // ReleasePixels, a picture's pixels are freed from it once the GL holds
    // them (a window that never loses its context need not keep both copies).
    enum class AfterUpload { KeepPixels, ReleasePixels };
    void setTextureCache(engine::TextureCache* cache, AfterUpload after = AfterUpload::KeepPixels);

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
        float cx, cy, cr;  // clip circle in design points; cr 0: none
    };
    // A picture as the GL holds it.
    struct Uploaded {
        unsigned name = 0;
        engine::SeenPart seen;
    };
    struct Program {
        unsigned id = 0;
        int transform = -1, sampler = -1;
        // The transform last given to the program, which keeps it: set again only when the fit changes.
        mutable float shown[4] = {};
        mutable bool shownSet = false;
    };
    // A run of quads drawn in one call.
    struct Batch {
        const Program* program;
        unsigned texture;
        bool covers;
        size_t first, quads;
    };
    // What the renderer has set in the context, so that each is set once and
    // not again for every run of quads: in a browser each GL call is a call out
    // of the program, and they add up. Forgotten at the start of each
    // drawFrame() and drawOver() unless the renderer is the context's sole user.
    struct GlState {
        static constexpr unsigned kUnknown = ~0u;
        unsigned program = kUnknown, texture = kUnknown;
        int blend = -1;                // -1: not known
        bool drawState = false;        // setDrawState(), the texture unit, the buffers and the arrays
        size_t pointedAt = SIZE_MAX;   // the quad the vertex attributes point at
        int viewportW = -1, viewportH = -1;
        bool scissorKnown = false;     // and then: none, or this rectangle
        std::optional<PixelRect> scissor;
        bool clearColour = false;      // black
    };
    // Design points to clip space: x and y scale, then offset.
    using Transform = std::array<float, 4>;
    static Transform transformOf(const ViewFit& fit, int targetW, int targetH);
    // Adds the list's quads to m_vertices and its runs to m_batches, uploading the pictures they need.
    void collect(const engine::DrawList& list);
    // Adds the bars' quads (the edge texture stretched over each) as one run; false when there are none.
    bool addBars(const PixelRect& inner, const ViewFit& fit, int targetW, int targetH);
    // Copies the design area's two edge rows (or columns) into the edge texture.
    void copyEdges(const PixelRect& inner, int targetH);
    // m_vertices into the vertex buffer; then m_batches[from, to) drawn from it.
    void upload();
    void drawBatches(size_t from, size_t to, const Transform& transform);
    // setDrawState(), texture unit 0, the renderer's buffers and its vertex arrays, once a call.
    void enterDrawState();
    void useProgram(const Program& program, const Transform& transform);
    void bindTexture(unsigned name);
    void setBlend(bool on);
    void setViewport(int w, int h);
    void setScissor(const std::optional<PixelRect>& r);
    Uploaded textureFor(const engine::Texture* texture);
    // Deletes the copies of the pictures the cache has let go.
    void dropGone();
    // Takes in what the loader has finished.
    void takeLoaded();
    // Waits for the loader's pictures and takes them in.
    void settleLoader();
    // With a loader, has the cache settle it before freeing pixels, and say when it ends.
    void watchCache();
    // Whether the GL can take these pixels as this picture.
    bool uploadable(const engine::Texture* texture, const engine::Upload& from) const;
    bool build(Program& program, const char* defines, std::string& error);
    // Draws the `index`th program and state with nothing to show; false past the last.
    bool drawState(size_t index);
    // The state every draw starts from: blending on, as frames blend (and as
    // warming must draw to compile what frames use).
    static void setDrawState();
    // The vertex attributes read the bound buffer's vertices from byte `base` on.
    static void pointAttributesAt(size_t base);
    // The clipped program, built if need be; the plain one where it cannot be.
    const Program* clippedProgram();
    void release();

    // Pictures; solid colours; quads that show through a circle.
    Program m_plain, m_solid, m_clipped;
    bool m_clippedFailed = false;  // said once; the clip is then drawn plain
    unsigned m_vertexBuffer = 0, m_indexBuffer = 0, m_white = 0;
    // The design area's two edge rows (or columns) of pixels, copied for the bars.
    unsigned m_edge = 0;
    int m_edgeW = 0, m_edgeH = 0;
    GlState m_gl;
    bool m_soleUser = false;
    size_t m_warmStep = 0;
    bool m_warmed = false;
    unsigned m_warmKinds[3] = {};  // textures of each other kind, while warming
    int m_maxTextureSize = 0;
    // By Texture::uid(); named m_white when of one colour or not uploadable.
    std::unordered_map<uint32_t, Uploaded> m_textures;
    std::vector<Vertex> m_vertices;
    std::vector<Batch> m_batches;
    engine::TextureCache* m_cache = nullptr;
    bool m_releasePixels = false;
    std::unique_ptr<TextureLoader> m_loader;
    // With the loader, by uid: the picture and what of it shows.
    std::unordered_map<uint32_t, std::pair<const engine::Texture*, engine::SeenPart>> m_loading;
    std::optional<PixelRect> m_area;
};

}  // namespace platform
