#include "GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/Director.h"
#include "engine/Texture.h"

namespace platform {

namespace {

// A byte offset into the bound buffer in the pointer GL takes; made from an
// integer, as adding to a null pointer is undefined.
const void* bufferOffset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

// 16-bit indices (all GLES2 guarantees) reach 65536 vertices: 16384 quads per call.
constexpr size_t kQuadsPerCall = 16384;

const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec3 a_clip;
uniform vec4 u_transform;
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_pos;
varying vec3 v_clip;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_pos = a_pos;
    v_clip = a_clip;
    gl_Position = vec4(a_pos * u_transform.xy + u_transform.zw, 0.0, 1.0);
}
)";

// Positions are design points (hundreds): the clip test wants highp where there is one.
const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_pos;
varying vec3 v_clip;
void main() {
    if (v_clip.z > 0.0 && distance(v_pos, v_clip.xy) > v_clip.z) discard;
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

uint8_t unitToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

GLuint makeTexture(int w, int h, const uint8_t* rgba) {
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

}  // namespace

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

GlesRenderer::~GlesRenderer() { release(); }

bool GlesRenderer::init(std::string& error) {
    release();
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader program does not link: ") + log;
        glDeleteProgram(p);
        return false;
    }
    m_program = p;
    m_posAttr = glGetAttribLocation(p, "a_pos");
    m_uvAttr = glGetAttribLocation(p, "a_uv");
    m_colorAttr = glGetAttribLocation(p, "a_color");
    m_clipAttr = glGetAttribLocation(p, "a_clip");
    m_transformUniform = glGetUniformLocation(p, "u_transform");
    m_samplerUniform = glGetUniformLocation(p, "u_texture");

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

    // Solid quads sample a white texel, so they batch with textured ones.
    const uint8_t white[4] = {255, 255, 255, 255};
    m_white = makeTexture(1, 1, white);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
    if (glGetError() != GL_NO_ERROR) {
        error = "the GL context refused the renderer's buffers";
        release();
        return false;
    }
    return true;
}

void GlesRenderer::release() {
    if (m_program == 0) return;
    for (auto& [uid, t] : m_textures)
        if (t.name) glDeleteTextures(1, &t.name);
    glDeleteTextures(1, &m_white);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteProgram(m_program);
    contextLost();
}

void GlesRenderer::contextLost() {
    m_textures.clear();
    m_program = m_vertexBuffer = m_indexBuffer = m_white = 0;
}

GlesRenderer::Uploaded GlesRenderer::textureFor(const engine::Texture* texture) {
    // Solid colours, and pictures that could not be uploaded, draw with the plain white texture.
    const Uploaded plain{m_white, true};
    if (!texture) return plain;
    auto it = m_textures.find(texture->uid());
    if (it != m_textures.end()) return it->second.name ? it->second : plain;
    const int w = texture->widthPx(), h = texture->heightPx();
    Uploaded up;
    if (w <= 0 || h <= 0 || w > m_maxTextureSize || h > m_maxTextureSize ||
        texture->pixels().size() != static_cast<size_t>(w) * h * 4) {
        std::fprintf(stderr, "renderer: cannot upload picture %s (%dx%d); drawing it plain\n",
                     texture->name().c_str(), w, h);
    } else {
        const auto px = texture->pixels();
        up.name = makeTexture(w, h, px.data());
        up.covers = true;
        for (size_t i = 3; i < px.size() && up.covers; i += 4) up.covers = px[i] == 255;
        if (m_releaseFrom && up.name) m_releaseFrom->releasePixels(texture);
    }
    m_textures.emplace(texture->uid(), up);
    return up.name ? up : plain;
}

void GlesRenderer::uploadPreloaded(engine::TextureCache& cache, double budgetSeconds) {
    if (!isReady()) return;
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
    for (auto& [uid, t] : m_textures)
        if (t.name) glDeleteTextures(1, &t.name);
    m_textures.clear();
}

void GlesRenderer::drawFrame(const engine::DrawList& list, const ViewFit& fit, int targetW, int targetH) {
    if (!isReady() || targetW <= 0 || targetH <= 0) return;
    glViewport(0, 0, targetW, targetH);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw(list, fit, targetW, targetH, true);
}

void GlesRenderer::drawOver(const engine::DrawList& list, const ViewFit& fit, int targetW, int targetH) {
    if (!isReady() || targetW <= 0 || targetH <= 0) return;
    glViewport(0, 0, targetW, targetH);
    draw(list, fit, targetW, targetH, false);
}

void GlesRenderer::draw(const engine::DrawList& list, const ViewFit& fit, int targetW, int targetH, bool clip) {
    if (clip) {
        const long x0 = std::lround(fit.offsetPx.x), y0 = std::lround(fit.offsetPx.y);
        const long x1 = std::lround(fit.offsetPx.x + fit.designSize.width * fit.scale);
        const long y1 = std::lround(fit.offsetPx.y + fit.designSize.height * fit.scale);
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0L, x1 - x0)),
                  static_cast<GLsizei>(std::max(0L, y1 - y0)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    if (list.quads.empty()) return;

    // Textures first: uploading binds, and the batches below rely on their binding.
    // A quad that covers what lies under it is drawn without blending: the
    // same picture, and the fill that costs most (backdrops, footer) is cheaper.
    std::vector<GLuint> names(list.quads.size());
    std::vector<char> covers(list.quads.size());
    for (size_t i = 0; i < list.quads.size(); ++i) {
        const Uploaded t = textureFor(list.quads[i].texture);
        names[i] = t.name;
        covers[i] = t.covers && unitToByte(list.quads[i].a) == 255;
    }

    m_vertices.clear();
    m_vertices.reserve(list.quads.size() * 4);
    for (const engine::DrawQuad& q : list.quads) {
        const uint8_t r = unitToByte(q.r), g = unitToByte(q.g), b = unitToByte(q.b), a = unitToByte(q.a);
        // Corners run bottom-left, bottom-right, top-right, top-left; v is measured from the top.
        const float us[4] = {q.u0, q.u1, q.u1, q.u0};
        const float vs[4] = {q.v1, q.v1, q.v0, q.v0};
        const float cr = q.clip.active() ? q.clip.radius : 0;
        for (int k = 0; k < 4; ++k)
            m_vertices.push_back(
                {q.corners[k].x, q.corners[k].y, us[k], vs[k], r, g, b, a, q.clip.centre.x, q.clip.centre.y, cr});
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends SRC_ALPHA / ONE_MINUS_SRC_ALPHA; alpha accumulates as coverage
    // so that an opaque target stays opaque (screenshots, composited windows).
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_program);
    // Design points -> pixels -> clip space, folded into one scale and offset.
    const float sx = 2 * fit.scale / targetW, sy = 2 * fit.scale / targetH;
    glUniform4f(m_transformUniform, sx, sy, 2 * fit.offsetPx.x / targetW - 1, 2 * fit.offsetPx.y / targetH - 1);
    glUniform1i(m_samplerUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glEnableVertexAttribArray(m_posAttr);
    glEnableVertexAttribArray(m_uvAttr);
    glEnableVertexAttribArray(m_colorAttr);
    glEnableVertexAttribArray(m_clipAttr);

    size_t start = 0;
    bool blending = true;
    while (start < list.quads.size()) {
        size_t end = start + 1;
        while (end < list.quads.size() && names[end] == names[start] && covers[end] == covers[start] &&
               end - start < kQuadsPerCall)
            ++end;
        if (blending == static_cast<bool>(covers[start])) {
            blending = !covers[start];
            blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        }
        const size_t base = start * 4 * sizeof(Vertex);
        glVertexAttribPointer(m_posAttr, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(base + offsetof(Vertex, x)));
        glVertexAttribPointer(m_uvAttr, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(base + offsetof(Vertex, u)));
        glVertexAttribPointer(m_colorAttr, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              bufferOffset(base + offsetof(Vertex, r)));
        glVertexAttribPointer(m_clipAttr, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(base + offsetof(Vertex, cx)));
        glBindTexture(GL_TEXTURE_2D, names[start]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_SHORT, nullptr);
        start = end;
    }
    glDisableVertexAttribArray(m_posAttr);
    glDisableVertexAttribArray(m_uvAttr);
    glDisableVertexAttribArray(m_colorAttr);
    glDisableVertexAttribArray(m_clipAttr);
}

}  // namespace platform
