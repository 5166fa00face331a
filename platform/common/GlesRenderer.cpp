#include "GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "engine/Director.h"
#include "engine/TextureCache.h"

namespace platform {

namespace {

// A byte offset into the bound buffer in the pointer GL takes; made from an
// integer, as adding to a null pointer is undefined.
const void* bufferOffset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

// 16-bit indices (all GLES2 guarantees) reach 65536 vertices: 16384 quads per call.
constexpr size_t kQuadsPerCall = 16384;

// Attribute slots are fixed so that every program reads the one vertex layout.
enum Slot : GLuint { kPos = 0, kUv = 1, kColor = 2, kClip = 3 };

// One source for every program, cut down by what it draws: TEXTURED samples a
// picture (solid colours and pictures of one colour need not), CLIPPED shows
// only what lies within a circle. Only the viewer's quads pay for that test:
// a per-pixel branch and discard would slow every other fill.
//
// On a software GL every program and blend state is code compiled when first
// drawn with, so the first frame has only the picture program: until warmUp()
// builds the others after it, solid quads sample a white texel with it.
// What the vertex shader hands the fragment shader, declared once for both.
const char* kVaryings = R"(
varying vec4 v_color;
#ifdef TEXTURED
varying vec2 v_uv;
#endif
#ifdef CLIPPED
varying vec2 v_pos;
varying vec3 v_clip;
#endif
)";

const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec3 a_clip;
uniform vec4 u_transform;
void main() {
    v_color = a_color;
#ifdef TEXTURED
    v_uv = a_uv;
#endif
#ifdef CLIPPED
    v_pos = a_pos;
    v_clip = a_clip;
#endif
    gl_Position = vec4(a_pos * u_transform.xy + u_transform.zw, 0.0, 1.0);
}
)";

// Positions are design points (hundreds): the clip test wants highp where
// there is one. Set before the varyings, which take it.
const char* kFragmentPrecision = R"(
#if defined(CLIPPED) && defined(GL_FRAGMENT_PRECISION_HIGH)
precision highp float;
#else
precision mediump float;
#endif
)";

const char* kFragmentShader = R"(
#ifdef TEXTURED
uniform sampler2D u_texture;
#endif
void main() {
#ifdef CLIPPED
    if (distance(v_pos, v_clip.xy) > v_clip.z) discard;
#endif
#ifdef TEXTURED
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
#else
    gl_FragColor = v_color;
#endif
}
)";

constexpr const char* kPlainDefines = "#define TEXTURED\n";
constexpr const char* kSolidDefines = "";
constexpr const char* kClippedDefines = "#define TEXTURED\n#define CLIPPED\n";

// True when a shader or program built; otherwise `error` says so, with GL's log.
template <class GetIv, class GetLog>
bool built(GLuint object, GLenum status, GetIv getIv, GetLog getLog, const char* failure, std::string& error) {
    GLint ok = 0;
    getIv(object, status, &ok);
    if (ok) return true;
    char log[512] = {};
    getLog(object, sizeof log, nullptr, log);
    error = std::string(failure) + log;
    return false;
}

// The source is the defines, the precision (fragment shaders), the varyings
// and the shader's own body, in that order.
GLuint compile(GLenum kind, const char* defines, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* parts[4] = {defines, kind == GL_FRAGMENT_SHADER ? kFragmentPrecision : "", kVaryings, source};
    glShaderSource(s, 4, parts, nullptr);
    glCompileShader(s);
    if (built(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "shader does not compile: ", error)) return s;
    glDeleteShader(s);
    return 0;
}

// The shaders built with `defines` and linked with the fixed attribute slots;
// 0 with `error` set when they do not build.
GLuint link(const char* defines, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, defines, kVertexShader, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, defines, kFragmentShader, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glBindAttribLocation(p, kPos, "a_pos");
    glBindAttribLocation(p, kUv, "a_uv");
    glBindAttribLocation(p, kColor, "a_color");
    glBindAttribLocation(p, kClip, "a_clip");
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (built(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "shader program does not link: ", error)) return p;
    glDeleteProgram(p);
    return 0;
}

uint8_t unitToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

unsigned makePictureTexture(int w, int h, const uint8_t* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Art is 2x and screens are often about 2x: linear filtering keeps it smooth
    // without mipmaps (which non-power-of-two textures cannot have in GLES2).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows go up top row first, so t = 0 is the image's top, as the quads' v is.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

ViewFit ViewFit::of(const engine::Director& director) {
    return {director.fitScale(), director.fitOffsetPx(), director.designSize()};
}

ViewFit showAll(engine::Size framePx, int targetW, int targetH) {
    ViewFit f;
    f.designSize = framePx;
    if (framePx.width <= 0 || framePx.height <= 0) return f;
    f.scale = std::min(targetW / framePx.width, targetH / framePx.height);
    f.offsetPx = {(targetW - framePx.width * f.scale) / 2, (targetH - framePx.height * f.scale) / 2};
    return f;
}

ViewFit ViewFit::placedIn(engine::Size framePx, int targetW, int targetH) const {
    const ViewFit frame = showAll(framePx, targetW, targetH);
    return {scale * frame.scale, frame.offsetPx + offsetPx * frame.scale, designSize};
}

PixelRect pixelsOf(const engine::Rect& design, const ViewFit& fit, int targetW, int targetH) {
    if (design.size.width <= 0 || design.size.height <= 0) return {};
    const long x0 = std::max(0L, static_cast<long>(std::floor(fit.offsetPx.x + design.minX() * fit.scale)) - 1);
    const long y0 = std::max(0L, static_cast<long>(std::floor(fit.offsetPx.y + design.minY() * fit.scale)) - 1);
    const long x1 = std::min<long>(targetW, static_cast<long>(std::ceil(fit.offsetPx.x + design.maxX() * fit.scale)) + 1);
    const long y1 = std::min<long>(targetH, static_cast<long>(std::ceil(fit.offsetPx.y + design.maxY() * fit.scale)) + 1);
    if (x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

GlesRenderer::~GlesRenderer() {
    settleLoader();
    if (m_cache && m_loader) m_cache->setBeforeFreeing(nullptr);
    release();
}

void GlesRenderer::setTextureCache(engine::TextureCache* cache, AfterUpload after) {
    settleLoader();  // what is under way belongs to the cache before
    if (m_cache && m_loader) m_cache->setBeforeFreeing(nullptr);
    m_cache = cache;
    m_releasePixels = after == AfterUpload::ReleasePixels;
    watchCache();
}

void GlesRenderer::watchCache() {
    if (!m_cache || !m_loader) return;
    m_cache->setBeforeFreeing([this](bool ending) {
        settleLoader();
        if (ending) m_cache = nullptr;
    });
}

void GlesRenderer::setLoader(std::unique_ptr<TextureLoader> loader) {
    settleLoader();
    if (m_cache && m_loader) m_cache->setBeforeFreeing(nullptr);
    m_loader = loader && loader->usable() ? std::move(loader) : nullptr;
    watchCache();
}

void GlesRenderer::takeLoaded() {
    if (!m_loader) return;
    for (const TextureLoader::Done& done : m_loader->takeDone()) {
        auto it = m_loading.find(done.uid);
        const engine::Texture* texture = it != m_loading.end() ? it->second.first : nullptr;
        if (!texture || !m_textures.emplace(done.uid, Uploaded{done.name, it->second.second}).second) {
            glDeleteTextures(1, &done.name);
            m_gl.texture = GlState::kUnknown;  // its name may come back for another
        } else if (m_cache && m_releasePixels) {
            m_cache->releasePixels(texture);
        }
        if (texture) m_loading.erase(it);
    }
}

void GlesRenderer::settleLoader() {
    if (!m_loader || m_loading.empty()) return;
    m_loader->waitIdle();
    takeLoaded();
}

bool GlesRenderer::init(std::string& error) {
    release();
    if (!build(m_plain, kPlainDefines, error)) {
        release();
        return false;
    }

    std::vector<uint16_t> indices(kQuadsPerCall * 6);
    for (size_t q = 0; q < kQuadsPerCall; ++q) {
        const auto v = static_cast<uint16_t>(q * 4);
        const uint16_t quad[6] = {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2),
                                  v, static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3)};
        std::copy(quad, quad + 6, &indices[q * 6]);
    }
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m_vertexBuffer);

    // What solid quads sample with the picture and clipped programs.
    const uint8_t white[4] = {255, 255, 255, 255};
    m_white = makePictureTexture(1, 1, white);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
    if (glGetError() != GL_NO_ERROR) {
        error = "the GL context refused the renderer's buffers";
        release();
        return false;
    }
    return true;
}

bool GlesRenderer::build(Program& program, const char* defines, std::string& error) {
    program.id = link(defines, error);
    if (!program.id) return false;
    program.transform = glGetUniformLocation(program.id, "u_transform");
    program.sampler = glGetUniformLocation(program.id, "u_texture");
    program.shownSet = false;
    // Every picture is drawn from texture unit 0, for good.
    glUseProgram(program.id);
    if (program.sampler >= 0) glUniform1i(program.sampler, 0);
    m_gl.program = GlState::kUnknown;
    return true;
}

// Built when first drawn with (or by warmUp()): the first frame has no use for it.
const GlesRenderer::Program* GlesRenderer::clippedProgram() {
    if (!m_clipped.id && !m_clippedFailed) {
        std::string error;
        if (!build(m_clipped, kClippedDefines, error)) {
            m_clippedFailed = true;
            std::fprintf(stderr, "renderer: %s; the circle clip is drawn unclipped\n", error.c_str());
        }
    }
    return m_clipped.id ? &m_clipped : &m_plain;
}

bool GlesRenderer::warmUpNext() {
    if (!isReady() || m_warmed) return false;
    if (m_warmStep == 0) {
        clippedProgram();
    } else if (m_warmStep == 1) {
        std::string error;
        // Without it solid quads stay with the picture program: the same pixels.
        if (!m_solid.id && !build(m_solid, kSolidDefines, error))
            std::fprintf(stderr, "renderer: %s; solid colours are drawn as pictures\n", error.c_str());
    } else if (!drawState(m_warmStep - 2)) {
        if (m_warmKinds[0]) glDeleteTextures(3, m_warmKinds);
        std::fill(std::begin(m_warmKinds), std::end(m_warmKinds), 0u);
        m_warmed = true;
        return false;
    }
    ++m_warmStep;
    return true;
}

// A software GL (and some phone GPUs) compiles code for each program, blend
// state and kind of texture (a side a power of two or not) when first drawn
// with: a room's first use of one, such as the viewer's circle clip, would
// hold its frame up by several milliseconds. Each is drawn once, as a
// triangle of no area, which shows nothing; one a call, as each may compile.
bool GlesRenderer::drawState(size_t index) {
    constexpr size_t kKinds = 4;  // a white texel, and 3 x 3, 2 x 3 and 3 x 2 textures
    const Program* program = nullptr;
    for (const Program* p : {&m_plain, &m_solid, &m_clipped}) {
        if (!p->id) continue;
        const size_t states = 2 * (p == &m_solid ? 1 : kKinds);  // the solid program samples nothing
        if (index < states) {
            program = p;
            break;
        }
        index -= states;
    }
    if (!program) return false;
    if (!m_warmKinds[0]) {
        const uint8_t clear[4 * 9] = {};
        m_warmKinds[0] = makePictureTexture(3, 3, clear);
        m_warmKinds[1] = makePictureTexture(2, 3, clear);
        m_warmKinds[2] = makePictureTexture(3, 2, clear);
    }
    const GLuint kinds[kKinds] = {m_white, m_warmKinds[0], m_warmKinds[1], m_warmKinds[2]};
    const bool blending = index % 2 == 0;
    const GLuint texture = kinds[index / 2];

    const Vertex none[3] = {};
    forgetState();
    setDrawState();
    if (!blending) glDisable(GL_BLEND);
    useProgram(*program, {1, 1, 0, 0});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof none, none, GL_STREAM_DRAW);
    for (const Slot slot : {kPos, kUv, kColor, kClip}) glEnableVertexAttribArray(slot);
    pointAttributesAt(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    for (const Slot slot : {kPos, kUv, kColor, kClip}) glDisableVertexAttribArray(slot);
    forgetState();
    return true;
}

void GlesRenderer::setDrawState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends SRC_ALPHA / ONE_MINUS_SRC_ALPHA; alpha accumulates as coverage
    // so that an opaque target stays opaque (screenshots, composited windows).
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlesRenderer::pointAttributesAt(size_t base) {
    glVertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(base + offsetof(Vertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(base + offsetof(Vertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), bufferOffset(base + offsetof(Vertex, r)));
    glVertexAttribPointer(kClip, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(base + offsetof(Vertex, cx)));
}

void GlesRenderer::useProgram(const Program& program, const Transform& transform) {
    if (m_gl.program != program.id) {
        glUseProgram(program.id);
        m_gl.program = program.id;
    }
    if (program.shownSet && std::equal(transform.begin(), transform.end(), program.shown)) return;
    glUniform4f(program.transform, transform[0], transform[1], transform[2], transform[3]);
    std::copy(transform.begin(), transform.end(), program.shown);
    program.shownSet = true;
}

void GlesRenderer::bindTexture(unsigned name) {
    if (m_gl.texture == name) return;
    glBindTexture(GL_TEXTURE_2D, name);
    m_gl.texture = name;
}

void GlesRenderer::setBlend(bool on) {
    if (m_gl.blend == (on ? 1 : 0)) return;
    on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    m_gl.blend = on ? 1 : 0;
}

void GlesRenderer::release() {
    if (!isReady()) return;
    forgetTextures();
    glDeleteTextures(1, &m_white);
    if (m_edge) glDeleteTextures(1, &m_edge);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    if (m_warmKinds[0]) glDeleteTextures(3, m_warmKinds);
    for (const Program* program : {&m_plain, &m_solid, &m_clipped})
        if (program->id) glDeleteProgram(program->id);
    contextLost();
}

void GlesRenderer::contextLost() {
    // The loader's context went with it.
    if (m_cache && m_loader) m_cache->setBeforeFreeing(nullptr);
    m_loader.reset();
    m_loading.clear();
    m_textures.clear();
    m_plain = m_solid = m_clipped = {};
    m_clippedFailed = false;
    m_vertexBuffer = m_indexBuffer = m_white = m_edge = 0;
    m_edgeW = m_edgeH = 0;
    forgetState();
    m_warmStep = 0;
    m_warmed = false;
    std::fill(std::begin(m_warmKinds), std::end(m_warmKinds), 0u);
}

GlesRenderer::Uploaded GlesRenderer::textureFor(const engine::Texture* texture) {
    // Solid colours, and pictures that cannot be uploaded, draw plain white.
    Uploaded plain;
    plain.name = m_white;
    plain.seen.covers = plain.seen.uniform = true;
    if (!texture) return plain;
    if (m_loading.count(texture->uid())) settleLoader();
    auto it = m_textures.find(texture->uid());
    if (it != m_textures.end()) return it->second;
    // First: a pending picture's size changes when it turns out not to decode.
    const engine::Upload from = m_cache ? m_cache->uploadOf(texture) : engine::uploadOf(*texture);
    const std::span<const uint8_t> px = from.pixels;
    const int w = texture->widthPx(), h = texture->heightPx();
    Uploaded up = plain;
    if (!uploadable(texture, from)) {
        std::fprintf(stderr, "renderer: cannot upload picture %s (%dx%d); drawing it plain\n",
                     texture->name().c_str(), w, h);
    } else {
        up.seen = from.seen;
        // A picture of one colour is drawn as that colour: it needs no texture of its own.
        if (!up.seen.uniform) {
            up.name = makePictureTexture(w, h, px.data());
            m_gl.texture = GlState::kUnknown;
        }
        if (m_cache && m_releasePixels) m_cache->releasePixels(texture);
    }
    m_textures.emplace(texture->uid(), up);
    return up;
}

bool GlesRenderer::uploadable(const engine::Texture* texture, const engine::Upload& from) const {
    const int w = texture->widthPx(), h = texture->heightPx();
    return w > 0 && h > 0 && w <= m_maxTextureSize && h <= m_maxTextureSize &&
           from.pixels.size() == static_cast<size_t>(w) * h * 4;
}

void GlesRenderer::dropGone() {
    if (!m_cache) return;
    takeLoaded();
    for (const uint32_t uid : m_cache->takeGone()) {
        if (m_loading.count(uid)) settleLoader();
        auto it = m_textures.find(uid);
        if (it == m_textures.end()) continue;
        if (it->second.name != m_white) glDeleteTextures(1, &it->second.name);
        m_textures.erase(it);
        m_gl.texture = GlState::kUnknown;
    }
}

void GlesRenderer::uploadPreloaded(engine::TextureCache& cache, double budgetSeconds) {
    if (!isReady()) return;
    dropGone();
    if (m_loader && &cache == m_cache) {
        // One picture at a time, the next once it is in: what waits for the
        // loader holds its pixels beside their GL copies, with the rest of the
        // stage there. (A megabyte at a time raised the whole game's peak by
        // 0.8 MB; one a frame puts the room with the most pictures, 21, in the
        // GL within its fade's first half.)
        if (!m_loading.empty()) return;
        for (;;) {
            const std::vector<const engine::Texture*> fresh = cache.adoptPreloaded(1);
            if (fresh.empty()) break;
            const engine::Texture* t = fresh.front();
            if (m_textures.count(t->uid())) continue;
            const engine::Upload from = cache.uploadOf(t);
            // Nothing to copy (one colour), or drawn plain: at once, as a draw would.
            if (from.seen.uniform || !uploadable(t, from)) {
                textureFor(t);
                continue;
            }
            m_loading.emplace(t->uid(), std::pair{t, from.seen});
            m_loader->post({t->uid(), t->widthPx(), t->heightPx(), from.pixels.data()});
            return;
        }
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budgetSeconds));
    // Adopted one at a time, as there is time to upload: the rest stay with
    // the cache, which holds its workers back when they get far ahead.
    while (Clock::now() < until) {
        const std::vector<const engine::Texture*> fresh = cache.adoptPreloaded(1);
        if (fresh.empty()) break;
        textureFor(fresh.front());
    }
}

void GlesRenderer::forgetTextures() {
    settleLoader();
    for (auto& [uid, t] : m_textures)
        if (t.name != m_white) glDeleteTextures(1, &t.name);
    m_textures.clear();
    m_gl.texture = GlState::kUnknown;
}

void GlesRenderer::drawFrame(const engine::DrawList& list, const ViewFit& fit, int targetW, int targetH) {
    if (!isReady() || targetW <= 0 || targetH <= 0) return;
    if (!m_soleUser) forgetState();
    setViewport(targetW, targetH);
    setScissor(m_area);
    if (!m_gl.clearColour) {
        glClearColor(0, 0, 0, 1);
        m_gl.clearColour = true;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    dropGone();
    m_vertices.clear();
    m_batches.clear();
    collect(list);
    // The bars' quads go with the room's, so that one upload serves both.
    const size_t room = m_batches.size();
    const PixelRect inner = designPixels(fit);
    const bool bars = addBars(inner, fit, targetW, targetH);
    if (m_batches.empty()) return;
    const Transform transform = transformOf(fit, targetW, targetH);
    upload();
    if (room > 0) {
        // The room is clipped to the design area: what lies over the bars is not shown.
        PixelRect r = inner;
        if (m_area) {
            const int rx1 = std::min(r.x + r.w, m_area->x + m_area->w), ry1 = std::min(r.y + r.h, m_area->y + m_area->h);
            r.x = std::max(r.x, m_area->x);
            r.y = std::max(r.y, m_area->y);
            r.w = std::max(0, rx1 - r.x);
            r.h = std::max(0, ry1 - r.y);
        }
        setScissor(r);
        drawBatches(0, room, transform);
    }
    if (bars) {
        setScissor(m_area);
        copyEdges(inner, targetH);
        drawBatches(room, m_batches.size(), transform);
    }
}

bool GlesRenderer::addBars(const PixelRect& inner, const ViewFit& fit, int targetW, int targetH) {
    if (inner.empty() || !m_plain.id) return false;
    const bool tall = inner.h < targetH, wide = inner.w < targetW;
    if (!tall && !wide) return false;
    if (!m_edge) {
        glGenTextures(1, &m_edge);
        bindTexture(m_edge);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Pixels (origin bottom-left) to design points, as the vertices are given.
    const auto design = [&fit](float px, float py) {
        return engine::Vec2{(px - fit.offsetPx.x) / fit.scale, (py - fit.offsetPx.y) / fit.scale};
    };
    const size_t first = m_vertices.size() / 4;
    size_t quads = 0;
    // One bar over x0,y0 - x1,y1 from edge `k` of the edge texture (copyEdges):
    // a row runs along u, a column along v.
    const auto bar = [&](int k, float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        const engine::Vec2 c[4] = {design(x0, y0), design(x1, y0), design(x1, y1), design(x0, y1)};
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1}, across = (static_cast<float>(k) + 0.5f) / 2;
        for (int i = 0; i < 4; ++i)
            m_vertices.push_back(
                {c[i].x, c[i].y, tall ? us[i] : across, tall ? across : vs[i], 255, 255, 255, 255, 0, 0, 0});
        ++quads;
    };
    const float ix0 = static_cast<float>(inner.x), iy0 = static_cast<float>(inner.y);
    const float ix1 = ix0 + static_cast<float>(inner.w), iy1 = iy0 + static_cast<float>(inner.h);
    if (tall) {
        bar(0, ix0, iy1, ix1, static_cast<float>(targetH));
        bar(1, ix0, 0, ix1, iy0);
    } else {
        bar(0, 0, iy0, ix0, iy1);
        bar(1, ix1, iy0, static_cast<float>(targetW), iy1);
    }
    if (quads == 0) return false;
    m_batches.push_back({&m_plain, m_edge, true, first, quads});
    return true;
}

void GlesRenderer::copyEdges(const PixelRect& inner, int targetH) {
    // Both edges in one texture, a row (or column) each, so that both bars are
    // one draw. Both are copied once the room is drawn, before either bar: the
    // bars lie outside the room. Texel row (column) 0 is the top row (the left
    // column), 1 the bottom row (the right column); a column's first texel is
    // its bottom pixel (the framebuffer's rows run upwards).
    const bool tall = inner.h < targetH;
    const int w = tall ? inner.w : 2, h = tall ? 2 : inner.h;
    bindTexture(m_edge);
    if (w != m_edgeW || h != m_edgeH) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        m_edgeW = w, m_edgeH = h;
    }
    if (tall) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, inner.x, inner.y + inner.h - 1, inner.w, 1);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 1, inner.x, inner.y, inner.w, 1);
    } else {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, inner.x, inner.y, 1, inner.h);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 1, 0, inner.x + inner.w - 1, inner.y, 1, inner.h);
    }
}

void GlesRenderer::drawOver(const engine::DrawList& list, const ViewFit& fit, int targetW, int targetH) {
    if (!isReady() || targetW <= 0 || targetH <= 0 || list.quads.empty()) return;
    if (!m_soleUser) forgetState();
    setViewport(targetW, targetH);
    dropGone();
    m_vertices.clear();
    m_batches.clear();
    collect(list);
    if (m_batches.empty()) return;
    upload();
    setScissor(m_area);
    drawBatches(0, m_batches.size(), transformOf(fit, targetW, targetH));
}

namespace {

// The part of [from, to] (either way round) inside [lo, hi], as fractions of the way from `from`; false when none.
bool overlap(float from, float to, float lo, float hi, float& s0, float& s1) {
    const float a = std::max(std::min(from, to), lo), b = std::min(std::max(from, to), hi);
    if (a >= b) return false;
    s0 = (a - from) / (to - from);
    s1 = (b - from) / (to - from);
    if (s0 > s1) std::swap(s0, s1);
    return true;
}

engine::Vec2 lerp(engine::Vec2 a, engine::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Cuts `q` down to the texture rectangle [u0, u1] x [v0, v1], its corners moved
// with its texture coords; false when nothing of it lies there.
bool cutTo(engine::DrawQuad& q, float u0, float v0, float u1, float v1) {
    if (std::min(q.u0, q.u1) >= u0 && std::max(q.u0, q.u1) <= u1 && std::min(q.v0, q.v1) >= v0 &&
        std::max(q.v0, q.v1) <= v1)
        return true;
    float s0, s1, t0, t1;
    if (!overlap(q.u0, q.u1, u0, u1, s0, s1) || !overlap(q.v0, q.v1, v0, v1, t0, t1)) return false;
    // s runs left to right, t top to bottom; corners are bottom-left, bottom-right, top-right, top-left.
    const engine::Vec2 bl = q.corners[0], br = q.corners[1], tr = q.corners[2], tl = q.corners[3];
    const auto point = [&](float s, float t) { return lerp(lerp(tl, tr, s), lerp(bl, br, s), t); };
    q.corners[0] = point(s0, t1);
    q.corners[1] = point(s1, t1);
    q.corners[2] = point(s1, t0);
    q.corners[3] = point(s0, t0);
    const float du = q.u1 - q.u0, dv = q.v1 - q.v0;
    q.u1 = q.u0 + du * s1;
    q.u0 += du * s0;
    q.v1 = q.v0 + dv * t1;
    q.v0 += dv * t0;
    return true;
}

}  // namespace

PixelRect designPixels(const ViewFit& fit) {
    const long x0 = std::lround(fit.offsetPx.x), y0 = std::lround(fit.offsetPx.y);
    const long x1 = std::lround(fit.offsetPx.x + fit.designSize.width * fit.scale);
    const long y1 = std::lround(fit.offsetPx.y + fit.designSize.height * fit.scale);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::max(0L, x1 - x0)),
            static_cast<int>(std::max(0L, y1 - y0))};
}

PixelRect withBars(const PixelRect& area, const ViewFit& fit, int targetW, int targetH) {
    const PixelRect room = designPixels(fit);
    const bool bars = room.w < targetW || room.h < targetH;
    const bool reachesEdge = area.x <= room.x || area.y <= room.y || area.x + area.w >= room.x + room.w ||
                             area.y + area.h >= room.y + room.h;
    return bars && reachesEdge ? PixelRect{0, 0, targetW, targetH} : area;
}

void GlesRenderer::collect(const engine::DrawList& list) {
    // Textures first, all of them: uploading binds, and the batches below rely
    // on their binding. Only the part of a picture that shows is filled: the
    // see-through margins of sprites cost nothing. A quad that covers what
    // lies under it is drawn without blending: the same picture, and the fill
    // that costs most (backdrops, footer) is cheaper.
    m_vertices.reserve(m_vertices.size() + list.quads.size() * 4);
    const size_t before = m_batches.size();
    for (const engine::DrawQuad& quad : list.quads) {
        const Uploaded t = textureFor(quad.texture);
        const engine::SeenPart& seen = t.seen;
        // A picture of one colour draws as that colour: nothing to sample.
        const auto tint = [&](float v, int k) {
            return unitToByte(seen.uniform ? v * static_cast<float>(seen.colour[k]) / 255.0f : v);
        };
        const uint8_t r = tint(quad.r, 0), g = tint(quad.g, 1), b = tint(quad.b, 2), a = tint(quad.a, 3);
        engine::DrawQuad q = quad;
        if (a == 0 || !cutTo(q, seen.u0, seen.v0, seen.u1, seen.v1)) continue;
        const bool covers = a == 255 && (seen.uniform || seen.covers), clipped = q.clip.active();
        const Program* program = clipped ? clippedProgram() : seen.uniform && m_solid.id ? &m_solid : &m_plain;
        if (m_batches.size() == before || m_batches.back().texture != t.name || m_batches.back().covers != covers ||
            m_batches.back().program != program || m_batches.back().quads == kQuadsPerCall)
            m_batches.push_back({program, t.name, covers, m_vertices.size() / 4, 0});
        ++m_batches.back().quads;
        // Corners run bottom-left, bottom-right, top-right, top-left; v is measured from the top.
        const float us[4] = {q.u0, q.u1, q.u1, q.u0};
        const float vs[4] = {q.v1, q.v1, q.v0, q.v0};
        const float cr = clipped ? q.clip.radius : 0;
        for (int k = 0; k < 4; ++k)
            m_vertices.push_back(
                {q.corners[k].x, q.corners[k].y, us[k], vs[k], r, g, b, a, q.clip.centre.x, q.clip.centre.y, cr});
    }
}

GlesRenderer::Transform GlesRenderer::transformOf(const ViewFit& fit, int targetW, int targetH) {
    // Design points -> pixels -> clip space, folded into one scale and offset.
    return {2 * fit.scale / targetW, 2 * fit.scale / targetH, 2 * fit.offsetPx.x / targetW - 1,
            2 * fit.offsetPx.y / targetH - 1};
}

void GlesRenderer::enterDrawState() {
    if (m_gl.drawState) return;
    setDrawState();
    m_gl.blend = 1;
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    for (const Slot slot : {kPos, kUv, kColor, kClip}) glEnableVertexAttribArray(slot);
    m_gl.drawState = true;
}

void GlesRenderer::upload() {
    enterDrawState();
    // The attributes keep pointing into the buffer while its contents change.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
}

void GlesRenderer::drawBatches(size_t from, size_t to, const Transform& transform) {
    for (size_t i = from; i < to; ++i) {
        const Batch& batch = m_batches[i];
        setBlend(!batch.covers);
        useProgram(*batch.program, transform);
        // A run starts at its first quad's indices while it lies within the
        // 16-bit indices' reach of where the attributes point.
        if (batch.first < m_gl.pointedAt || batch.first + batch.quads - m_gl.pointedAt > kQuadsPerCall) {
            pointAttributesAt(batch.first * 4 * sizeof(Vertex));
            m_gl.pointedAt = batch.first;
        }
        bindTexture(batch.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads * 6), GL_UNSIGNED_SHORT,
                       bufferOffset((batch.first - m_gl.pointedAt) * 6 * sizeof(uint16_t)));
    }
}

void GlesRenderer::setViewport(int w, int h) {
    if (m_gl.viewportW == w && m_gl.viewportH == h) return;
    glViewport(0, 0, w, h);
    m_gl.viewportW = w, m_gl.viewportH = h;
}

void GlesRenderer::setScissor(const std::optional<PixelRect>& r) {
    if (m_gl.scissorKnown && m_gl.scissor == r) return;
    if (!r) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        if (!m_gl.scissorKnown || !m_gl.scissor) glEnable(GL_SCISSOR_TEST);
        glScissor(r->x, r->y, r->w, r->h);
    }
    m_gl.scissor = r;
    m_gl.scissorKnown = true;
}

}  // namespace platform
