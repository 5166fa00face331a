/*
 * Draws a director's frame into an off-screen GLES2 framebuffer and hands the pixels back or
 * writes them as a PNG. The free functions at the end share one OffscreenGl object, which creates
 * the EGL context on first use and then keeps either that context or the reason it failed. A
 * capture runs through ready(), bindTarget(), the renderer's drawFrame() and glReadPixels, in that
 * order, since each step needs the context or the binding left by the one before. The context is
 * made current just once, on the thread of the first call, so later drawing has to come from that
 * same thread.
 */
#include "Screenshot.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/Director.h"
#include "platform/common/GlesRenderer.h"
#include "platform/common/PngWriter.h"

namespace platform {

namespace {

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

// eglGetError reports on the latest EGL call of this thread and resets the code, so call this
// straight after the failure, before any cleanup.
std::string eglErrorText(const char* what) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04X)", what, static_cast<unsigned>(eglGetError()));
    return buf;
}

// The off-screen context and its render target, made once and kept for the
// process: tests and the replay tool take many pictures.
class OffscreenGl {
public:
    bool ready(std::string& error) {
        if (m_context != EGL_NO_CONTEXT) return true;
        // A failure is final for the process: later calls get the stored text again and EGL is not
        // retried.
        if (!m_failure.empty()) {
            error = m_failure;
            return false;
        }
        if (!create(m_failure)) {
            m_failure = "no off-screen GL for screenshots: " + m_failure;
            error = m_failure;
            return false;
        }
        return true;
    }

    // Binds a framebuffer of w x h pixels, remade when the size changes.
    bool bindTarget(int w, int h, std::string& error) {
        // Binding again is needed even at the same size, as other GL work may have bound another
        // framebuffer in between.
        if (m_fbo && w == m_width && h == m_height) {
            glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
            return true;
        }
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
        GLint maxTex = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTex);
        // The target is a texture used as an attachment, so the smaller limit decides: with 16384
        // for renderbuffers and 8192 for textures, 8192 is the largest side.
        maxSize = std::min(maxSize, maxTex);
        if (w <= 0 || h <= 0 || w > maxSize || h > maxSize) {
            error = "cannot draw a " + std::to_string(w) + "x" + std::to_string(h) + " picture (limit " +
                    std::to_string(maxSize) + ")";
            return false;
        }
        // Dropped only after the size check, so a refused size leaves the previous target usable.
        dropTarget();
        // A texture target: RGBA8 renderbuffers are an extension in GLES2, RGBA textures are not.
        glGenTextures(1, &m_color);
        glBindTexture(GL_TEXTURE_2D, m_color);
        // The default minifying filter expects mipmaps, and this texture has level 0 alone.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &m_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "the off-screen framebuffer is incomplete";
            dropTarget();
            return false;
        }
        // Recorded only once the framebuffer is complete; after a failure the sizes stay 0 and the
        // next call builds afresh.
        m_width = w;
        m_height = h;
        return true;
    }

    GlesRenderer& renderer() { return m_renderer; }

    // A loader whose context, made and used on its own thread, shares this one's objects.
    std::unique_ptr<TextureLoader> loader() {
        EGLDisplay display = m_display;
        EGLConfig config = m_config;
        EGLContext share = m_context;
        // Both lambdas capture by copy, so the handle sits behind a shared pointer: the second
        // must see the context the first one made.
        auto made = std::make_shared<EGLContext>(EGL_NO_CONTEXT);
        return std::make_unique<TextureLoader>(
            [=] {
                *made = eglCreateContext(display, config, share, kContextAttrs);
                if (*made != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, *made)) return true;
                // The error text is built before eglDestroyContext, which would replace the error
                // code.
                std::fprintf(stderr, "renderer: %s; pictures go up on the drawing thread\n",
                             eglErrorText("a second GL context").c_str());
                if (*made != EGL_NO_CONTEXT) eglDestroyContext(display, *made);
                *made = EGL_NO_CONTEXT;
                return false;
            },
            [=] {
                // Released first, because EGL puts off destroying a context while it is current on
                // a thread.
                eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
                eglDestroyContext(display, *made);
            });
    }

private:
    // Every failing path leaves m_context at EGL_NO_CONTEXT, which is how ready() tells that there
    // is nothing to use.
    bool create(std::string& error) {
        m_display = surfacelessDisplay();
        if (m_display == EGL_NO_DISPLAY) {
            error = "EGL has no display to offer";
            return false;
        }
        EGLint major = 0, minor = 0;
        if (!eglInitialize(m_display, &major, &minor)) {
            error = eglErrorText("eglInitialize");
            m_display = EGL_NO_DISPLAY;
            return false;
        }
        if (!eglBindAPI(EGL_OPENGL_ES_API)) {
            error = eglErrorText("eglBindAPI(OpenGL ES)");
            return false;
        }
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                 EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
        EGLint count = 0;
        // eglChooseConfig can succeed with no match, hence the test of count as well.
        if (!eglChooseConfig(m_display, wanted, &m_config, 1, &count) || count == 0) m_config = nullptr;
        // Surfaceless Mesa also takes a context without a config.
        m_context = eglCreateContext(m_display, m_config, EGL_NO_CONTEXT, kContextAttrs);
        if (m_context == EGL_NO_CONTEXT) {
            error = eglErrorText("eglCreateContext(GLES2)");
            return false;
        }
        if (!eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context)) {
            error = eglErrorText("eglMakeCurrent without a surface");
            eglDestroyContext(m_display, m_context);
            m_context = EGL_NO_CONTEXT;
            return false;
        }
        // The renderer's init comes after eglMakeCurrent since GL calls need a current context.
        if (!m_renderer.init(error)) {
            eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(m_display, m_context);
            m_context = EGL_NO_CONTEXT;
            return false;
        }
        return true;
    }

    static EGLDisplay surfacelessDisplay() {
        using GetPlatformDisplay = EGLDisplay (*)(EGLenum, void*, const EGLint*);
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        // The extension is checked first because eglGetProcAddress may return a non-null pointer
        // even for a function the driver does not support. The query itself gives null where EGL
        // has no client extensions.
        const bool hasSurfaceless = clientExtensions && std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless");
        if (hasSurfaceless) {
            for (const char* name : {"eglGetPlatformDisplay", "eglGetPlatformDisplayEXT"}) {
                auto fn = reinterpret_cast<GetPlatformDisplay>(eglGetProcAddress(name));
                if (!fn) continue;
                EGLDisplay d = fn(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
                if (d != EGL_NO_DISPLAY) return d;
            }
        }
        // Not Mesa: the default display may still give a context without a window.
        return eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }

    // Zeroing the names and sizes keeps bindTarget() from taking a deleted framebuffer for a
    // match.
    void dropTarget() {
        if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
        if (m_color) glDeleteTextures(1, &m_color);
        m_fbo = m_color = 0;
        m_width = m_height = 0;
    }

    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
    EGLConfig m_config = nullptr;
    static constexpr EGLint kContextAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    std::string m_failure;
    GlesRenderer m_renderer;
    GLuint m_fbo = 0, m_color = 0;
    int m_width = 0, m_height = 0;
};

// Never destroyed: tearing a GL context down during static destruction, after
// the driver may already be gone, is a crash waiting to happen.
OffscreenGl& offscreen() {
    static OffscreenGl* gl = new OffscreenGl;
    return *gl;
}

}  // namespace

std::unique_ptr<TextureLoader> offscreenLoader(std::string& error) {
    OffscreenGl& gl = offscreen();
    if (!gl.ready(error)) return nullptr;
    return gl.loader();
}

// The renderer belongs to the shared object, so the caller must not delete it; a later call with
// another size replaces the target it draws into.
GlesRenderer* offscreenTarget(int w, int h, std::string& error) {
    OffscreenGl& gl = offscreen();
    if (!gl.ready(error) || !gl.bindTarget(w, h, error)) return nullptr;
    return &gl.renderer();
}

// The output arguments are written only after the read succeeded; on failure they keep their old
// values.
bool captureFrame(const engine::Director& director, int& widthPx, int& heightPx, std::vector<unsigned char>& rgba,
                  std::string& error) {
    const int w = static_cast<int>(std::lround(director.frameSize().width));
    const int h = static_cast<int>(std::lround(director.frameSize().height));
    GlesRenderer* renderer = offscreenTarget(w, h, error);
    if (!renderer) return false;
    renderer->drawFrame(director.drawList(), ViewFit::of(director), w, h);

    // Widened before multiplying so that large sizes do not overflow int: 640 x 1136 gives rows of
    // 2560 bytes, 2908160 in all.
    const size_t stride = static_cast<size_t>(w) * 4;
    std::vector<unsigned char> bottomUp(stride * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) {
        error = "reading the off-screen pixels failed";
        return false;
    }
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first, and the result is top row first: at height 1136, row 0 is
    // copied from row 1135.
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[stride * y], &bottomUp[stride * (h - 1 - y)], stride);
    widthPx = w;
    heightPx = h;
    return true;
}

bool writeScreenshot(const engine::Director& director, const std::string& pngPath, std::string& error) {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    if (!captureFrame(director, w, h, rgba, error)) return false;
    return writePng(pngPath, w, h, rgba.data(), error);
}

}  // namespace platform
