/*
 * Turns an engine draw list into a self-contained frame of quads and pictures, then times that
 * frame through two loops, one on bare GLES2 and one on SDL's renderer. frameOf gathers the data
 * once; each loop uploads the pictures, draws the frame reps + 1 times, drops the first time and
 * reports the median of the rest. Both split the quads into runs of one picture and end a frame by
 * reading a pixel, so their times compare. The GLES2 loop works in the caller's current context,
 * while the SDL loop switches to its own and puts the caller's back.
 */
#include "RawQuads.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "PlainGl.h"
#include "engine/TextureCache.h"

namespace bench {

namespace {
// Seconds on a clock that doesn't jump when the system time is set; only differences between two
// calls mean anything.
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
// The clamp comes first because converting a float outside the byte's range is undefined; adding
// 0.5 rounds to nearest, so 0.5 gives 127.5 + 0.5 = 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// The pixel itself is thrown away: glReadPixels can't return before the drawing it depends on is
// done, so a time taken after it includes the GPU's work and not just the queuing of commands.
void finishFrame() {
    uint8_t px[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values (four times give index 2), and no times at all, as with reps of 0, give 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Copies everything the loops need, so the frame doesn't depend on the list or its textures
// afterwards. Corners are scaled first and then shifted: with scale 2 and offset 10, a corner at 5
// lands on pixel 20.
Frame frameOf(const engine::DrawList& list, float scale, engine::Vec2 offset, int w, int h, engine::TextureCache* cache) {
    Frame f;
    f.width = w;
    f.height = h;
    std::map<const engine::Texture*, int> index;
    for (const engine::DrawQuad& q : list.quads) {
        Frame::Quad o{};
        if (q.texture) {
            // Tries the next free picture number; a texture seen before keeps its first one, so
            // its pixels are stored once however many quads use it. Quads without a texture skip
            // this and stay at -1.
            auto [it, fresh] = index.emplace(q.texture, static_cast<int>(f.pictures.size()));
            if (fresh) {
                const auto px = cache ? cache->pixelsOf(q.texture) : q.texture->pixels();
                f.pictures.push_back({q.texture->widthPx(), q.texture->heightPx(), {px.begin(), px.end()}});
            }
            o.picture = it->second;
        }
        for (int k = 0; k < 4; ++k) {
            o.x[k] = offset.x + q.corners[k].x * scale;
            o.y[k] = offset.y + q.corners[k].y * scale;
        }
        o.u0 = q.u0; o.v0 = q.v0; o.u1 = q.u1; o.v1 = q.v1;
        o.r = toByte(q.r); o.g = toByte(q.g); o.b = toByte(q.b); o.a = toByte(q.a);
        f.quads.push_back(o);
    }
    return f;
}

// --- the floor: one program, one buffer, a draw call per run of one texture ----------

namespace {
const char* kVs = "attribute vec2 p; attribute vec2 t; attribute vec4 c; uniform vec2 s; varying vec2 vt; varying vec4 vc;"
                  "void main() { vt = t; vc = c; gl_Position = vec4(p * s - 1.0, 0.0, 1.0); }";
const char* kFs = "precision mediump float; uniform sampler2D tex; varying vec2 vt; varying vec4 vc;"
                  "void main() { gl_FragColor = texture2D(tex, vt) * vc; }";
// One interleaved vertex: 16 bytes of floats and 4 of colour. The attribute pointers in draw take
// their offsets and stride from this layout.
struct V {
    float x, y, u, v;
    uint8_t r, g, b, a;
};
}  // namespace

// Objects are made before the timed loop and deleted after it, so a measured frame covers building
// the vertices, uploading them, drawing and the final sync.
bool RawGlesLoop::draw(const Frame& frame, int reps, double& seconds, std::string& error) {
    GLuint p = glCreateProgram();
    GLuint vs = compileShader(GL_VERTEX_SHADER, kVs), fs = compileShader(GL_FRAGMENT_SHADER, kFs);
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "the raw loop's shaders do not link";
        return false;
    }
    std::vector<GLuint> tex;
    for (const Frame::Picture& pic : frame.pictures) tex.push_back(uploadTexture(pic.w, pic.h, pic.rgba.data()));
    const uint8_t white[4] = {255, 255, 255, 255};
    // A white texel times the vertex colour is that colour, so solid quads go through the same
    // shader as pictures.
    const GLuint solid = uploadTexture(1, 1, white);
    std::vector<uint16_t> idx;
    for (size_t q = 0; q < frame.quads.size(); ++q) {
        // Indices are 16 bits wide, which holds the corners of up to 16384 quads. Quad 2 starts at
        // vertex 8 and becomes the triangles 8, 9, 10 and 8, 10, 11.
        const auto b = static_cast<uint16_t>(q * 4);
        for (uint16_t k : {0, 1, 2, 0, 2, 3}) idx.push_back(static_cast<uint16_t>(b + k));
    }
    GLuint vb = 0, ib = 0;
    glGenBuffers(1, &vb);
    glGenBuffers(1, &ib);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    const GLint ap = glGetAttribLocation(p, "p"), at = glGetAttribLocation(p, "t"), ac = glGetAttribLocation(p, "c");
    std::vector<V> verts;
    std::vector<double> times;
    for (int rep = 0; rep <= reps; ++rep) {
        const double t0 = now();
        verts.clear();
        for (const Frame::Quad& q : frame.quads) {
            // Corners run from bottom-left counter-clockwise, so the two bottom ones take v1 and
            // the two top ones v0.
            const float us[4] = {q.u0, q.u1, q.u1, q.u0}, vs4[4] = {q.v1, q.v1, q.v0, q.v0};
            for (int k = 0; k < 4; ++k) verts.push_back({q.x[k], q.y[k], us[k], vs4[k], q.r, q.g, q.b, q.a});
        }
        glViewport(0, 0, frame.width, frame.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target stays opaque: a half-transparent quad over
        // alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(p);
        // Maps pixels to clip space together with the shader's - 1.0: in a frame 640 wide, x = 320
        // becomes 320 * 2 / 640 - 1 = 0, the middle.
        glUniform2f(glGetUniformLocation(p, "s"), 2.0f / frame.width, 2.0f / frame.height);
        glBindBuffer(GL_ARRAY_BUFFER, vb);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(V)), verts.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib);
        glEnableVertexAttribArray(ap);
        glEnableVertexAttribArray(at);
        glEnableVertexAttribArray(ac);
        glVertexAttribPointer(ap, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offsetof(V, x)));
        glVertexAttribPointer(at, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offsetof(V, u)));
        glVertexAttribPointer(ac, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), reinterpret_cast<const void*>(offsetof(V, r)));
        size_t start = 0;
        // Only neighbours are joined, since blending depends on the order of drawing: pictures 0,
        // 0, 1, 0 take three calls. The index offset is in bytes, so a run starting at quad 3
        // begins at 3 * 6 * 2 = 36.
        while (start < frame.quads.size()) {
            size_t end = start + 1;
            while (end < frame.quads.size() && frame.quads[end].picture == frame.quads[start].picture) ++end;
            const int pic = frame.quads[start].picture;
            glBindTexture(GL_TEXTURE_2D, pic < 0 ? solid : tex[static_cast<size_t>(pic)]);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(start * 6 * sizeof(uint16_t)));
            start = end;
        }
        finishFrame();
        if (rep > 0) times.push_back(now() - t0);  // the first uploads
    }
    glDisableVertexAttribArray(ap);
    glDisableVertexAttribArray(at);
    glDisableVertexAttribArray(ac);
    glDeleteBuffers(1, &vb);
    glDeleteBuffers(1, &ib);
    for (GLuint t : tex) glDeleteTextures(1, &t);
    glDeleteTextures(1, &solid);
    glDeleteProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    seconds = median(times);
    return true;
}

// --- SDL2's renderer -------------------------------------------------------------------

SdlRendererLoop::~SdlRendererLoop() {
    // The renderer belongs to the window, so it goes first, and SDL itself is shut down last.
    if (m_renderer) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(m_renderer));
    if (m_window) SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    if (m_window) SDL_Quit();
}

// Keeps the window and renderer while the size stays the same; another size rebuilds both, but SDL
// is set up only while there is no window.
bool SdlRendererLoop::open(int w, int h, std::string& error) {
    if (m_renderer && w == m_w && h == m_h) return true;
    if (!m_window) {
        // No display needed: SDL's own off-screen driver draws through EGL.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Hints are read when the renderer and its textures are created, so they must be set
        // before either exists.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        // Filtered as the game's pictures are (SDL's default is nearest).
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL: ") + SDL_GetError();
            return false;
        }
    }
    if (m_renderer) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(m_renderer));
    if (m_window) SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    m_window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_window) {
        error = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    m_renderer = SDL_CreateRenderer(static_cast<SDL_Window*>(m_window), -1, SDL_RENDERER_ACCELERATED);
    if (!m_renderer) {
        error = std::string("SDL renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(static_cast<SDL_Renderer*>(m_renderer), &info) == 0) m_name = info.name;
    // Creating the GLES2 renderer leaves its context current; it is kept so that draw can return
    // to it after the caller's has been in use.
    m_context = SDL_GL_GetCurrentContext();
    m_w = w;
    m_h = h;
    return true;
}

bool SdlRendererLoop::draw(const Frame& frame, int reps, double& seconds, std::string& error) {
    // Taken before open, which can make SDL's context current.
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLContext context = eglGetCurrentContext();
    const EGLSurface drawSurface = eglGetCurrentSurface(EGL_DRAW), readSurface = eglGetCurrentSurface(EGL_READ);
    bool ok = open(frame.width, frame.height, error);
    if (ok) {
        auto* r = static_cast<SDL_Renderer*>(m_renderer);
        // SDL still takes its context for current (we switched behind its back): make it so.
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), nullptr);
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), m_context);
        std::vector<SDL_Texture*> tex;
        for (const Frame::Picture& p : frame.pictures) {
            SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
            if (t) {
                SDL_UpdateTexture(t, nullptr, p.rgba.data(), p.w * 4);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            }
            // A texture that could not be created still takes its place, so picture numbers keep
            // matching this vector.
            tex.push_back(t);
        }
        // Applies to geometry without a texture; textured runs use the blend mode set on the
        // texture.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        std::vector<SDL_Vertex> verts;
        std::vector<int> idx;
        std::vector<double> times;
        for (int rep = 0; rep <= reps; ++rep) {
            const double t0 = now();
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            size_t start = 0;
            while (start < frame.quads.size()) {
                size_t end = start + 1;
                while (end < frame.quads.size() && frame.quads[end].picture == frame.quads[start].picture) ++end;
                verts.clear();
                idx.clear();
                for (size_t i = start; i < end; ++i) {
                    const Frame::Quad& q = frame.quads[i];
                    const float us[4] = {q.u0, q.u1, q.u1, q.u0}, vs[4] = {q.v1, q.v1, q.v0, q.v0};
                    // Indices count from the start of the run, because the vertices are cleared
                    // for each one.
                    const int b = static_cast<int>(verts.size());
                    // SDL's y grows downwards, so a corner at y = 0 in a frame 1136 high goes to
                    // 1136, the bottom edge.
                    for (int k = 0; k < 4; ++k)
                        verts.push_back({{q.x[k], static_cast<float>(frame.height) - q.y[k]}, {q.r, q.g, q.b, q.a}, {us[k], vs[k]}});
                    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(b + k);
                }
                const int pic = frame.quads[start].picture;
                SDL_RenderGeometry(r, pic < 0 ? nullptr : tex[static_cast<size_t>(pic)], verts.data(),
                                   static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
                start = end;
            }
            // Done when a pixel of it can be read: the same sync for every loop.
            SDL_Rect one{0, 0, 1, 1};
            uint8_t px[4];
            // SDL batches its draw calls; reading back also flushes them, so they fall inside the
            // measured time.
            SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
            if (rep > 0) times.push_back(now() - t0);
        }
        // Freed while SDL's context is still current, before the caller's is restored below.
        for (SDL_Texture* t : tex)
            if (t) SDL_DestroyTexture(t);
        seconds = median(times);
    }
    // Reached when open fails too, so the caller gets its context back either way; if it had none,
    // there is nothing to restore.
    if (context != EGL_NO_CONTEXT) eglMakeCurrent(display, drawSurface, readSurface, context);
    return ok;
}

}  // namespace bench
