// Test-only natives of com.quorvane.velmora.VelmoraProbe: drive the host
// bridge with raw UTF-8, on the caller's thread or on a new native thread;
// give the caller's thread a GL context as a phone's GL thread has; convert
// sensor samples as the library does.
#include <jni.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/JniHost.h"
#include "platform/android/JniText.h"
#include "platform/android/SensorInput.h"

namespace {

using platform::android::JniHost;

// Returns an owned copy, with nullopt for a null array. callRepeatedly relies on that difference
// to choose between its two host calls.
std::optional<std::string> bytes(JNIEnv* env, jbyteArray array) {
    if (!array) return std::nullopt;
    std::string out(static_cast<size_t>(env->GetArrayLength(array)), '\0');
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    return out;
}

// The call is made exactly once on either path. Callers pass lambdas that hold strings by value
// and no JNIEnv, since a JNIEnv is valid only on its own thread.
template <class Call>
void run(bool onNewThread, Call call) {
    if (!onNewThread) {
        call();
        return;
    }
    std::thread(call).join();
}

// A context with an off-screen colour buffer bound as the framebuffer: what
// the library sees of it is the same as of a phone's window surface.
struct GlTarget {
    // The display outlives glStop and is used again by the next glStart; the context, framebuffer
    // and texture are made anew each time.
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint fbo = 0, color = 0;
    int width = 0, height = 0;
};
GlTarget g_gl;

// Prefers Mesa's surfaceless platform, which needs no window system, and otherwise falls back to
// the default display.
EGLDisplay surfacelessDisplay() {
    using GetPlatformDisplay = EGLDisplay (*)(EGLenum, void*, const EGLint*);
    // Asking without a display gives the client extensions, or null where EGL cannot list them,
    // hence the test of ext before the search.
    const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (ext && std::strstr(ext, "EGL_MESA_platform_surfaceless")) {
        // The extension is checked first because eglGetProcAddress may return a non-null pointer
        // even for a function that is not supported.
        auto fn = reinterpret_cast<GetPlatformDisplay>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (fn) return fn(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

// Returns an empty string on success, else the step that failed. The context is made current on
// the calling thread, so drawing, glLitPixels and glStop belong on that same thread.
std::string glStart(int w, int h) {
    if (g_gl.display == EGL_NO_DISPLAY) {
        g_gl.display = surfacelessDisplay();
        EGLint major = 0, minor = 0;
        if (g_gl.display == EGL_NO_DISPLAY || !eglInitialize(g_gl.display, &major, &minor)) {
            // Forgets a display that failed to initialise, so that a later glStart tries again
            // from the beginning.
            g_gl.display = EGL_NO_DISPLAY;
            return "no EGL display";
        }
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return "no OpenGL ES in EGL";
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The wanted list names no surface type, and EGL then looks for configs that can draw to
    // windows, which a display without windows may lack. With a null config the context is created
    // without one, where the driver allows that.
    if (!eglChooseConfig(g_gl.display, wanted, &config, 1, &count) || count == 0) config = nullptr;
    const EGLint attrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    g_gl.context = eglCreateContext(g_gl.display, config, EGL_NO_CONTEXT, attrs);
    if (g_gl.context == EGL_NO_CONTEXT) return "no GLES2 context";
    // No EGL surface is bound at all, so the framebuffer object made below is the only place to
    // draw to.
    if (!eglMakeCurrent(g_gl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, g_gl.context)) return "context not made current";
    glGenTextures(1, &g_gl.color);
    glBindTexture(GL_TEXTURE_2D, g_gl.color);
    // Null data reserves storage without filling it: the pixels are undefined until something
    // clears or draws them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &g_gl.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g_gl.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g_gl.color, 0);
    // A width or height of zero ends here, as an attachment without area is incomplete. The
    // context already exists by then and stays current until glStop.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return "off-screen buffer incomplete";
    g_gl.width = w, g_gl.height = h;
    return "";
}

// As when a phone's surface is lost: the context goes with every object in it.
void glStop() {
    if (g_gl.context == EGL_NO_CONTEXT) return;
    // Released before it is destroyed, because EGL only marks a context that is still current and
    // frees it later. This releases the calling thread's context, so it has to be the thread that
    // ran glStart.
    eglMakeCurrent(g_gl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(g_gl.display, g_gl.context);
    g_gl.context = EGL_NO_CONTEXT;
    // The names died with the context, so they are only zeroed; deleting them would need a current
    // context.
    g_gl.fbo = g_gl.color = 0;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return platform::android::onLibraryLoad(vm); }

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraProbe_call(JNIEnv* env, jclass, jstring method,
                                                                    jboolean onNewThread) {
    const std::string name = platform::android::stringFromJava(env, method).value_or("");
    run(onNewThread, [name] { JniHost().call(name); });
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraProbe_callWithText(JNIEnv* env, jclass, jstring method,
                                                                            jbyteArray utf8, jboolean onNewThread) {
    const std::string name = platform::android::stringFromJava(env, method).value_or("");
    const std::optional<std::string> text = bytes(env, utf8);
    run(onNewThread, [name, text] { JniHost().callWithText(name, text); });
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraProbe_messageBox(JNIEnv* env, jclass, jbyteArray message,
                                                                          jbyteArray title, jboolean onNewThread) {
    const std::string m = bytes(env, message).value_or(""), t = bytes(env, title).value_or("");
    run(onNewThread, [m, t] { JniHost().messageBox(m, t); });
}

// Many calls inside one native frame, as a long frame of the game makes them:
// a leaked local reference per call shows up in CheckJNI's count.
JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraProbe_callRepeatedly(JNIEnv* env, jclass, jstring method,
                                                                              jbyteArray utf8, jint times) {
    const std::string name = platform::android::stringFromJava(env, method).value_or("");
    const std::optional<std::string> text = bytes(env, utf8);
    // The loop stays on the caller's thread and inside this one native method, since local
    // references are freed only when it returns to Java. A count of zero or less makes no call.
    for (jint i = 0; i < times; ++i) {
        if (text) JniHost().callWithText(name, text);
        else JniHost().call(name);
    }
}

// Empty on success, else what failed.
JNIEXPORT jstring JNICALL Java_com_quorvane_velmora_VelmoraProbe_glStart(JNIEnv* env, jclass, jint w, jint h) {
    // NewStringUTF expects modified UTF-8, which glStart's plain ASCII messages satisfy.
    return env->NewStringUTF(glStart(w, h).c_str());
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraProbe_glStop(JNIEnv*, jclass) { glStop(); }

// Pixels of the off-screen buffer that are not (nearly) black.
JNIEXPORT jint JNICALL Java_com_quorvane_velmora_VelmoraProbe_glLitPixels(JNIEnv*, jclass) {
    // Minus one tells a missing context apart from a picture that is all black, which gives 0.
    if (g_gl.context == EGL_NO_CONTEXT) return -1;
    // Four bytes a pixel, so each row is a multiple of four and GL's default pack alignment adds
    // no padding. The cast comes first so that the product is computed in size_t.
    std::vector<unsigned char> px(static_cast<size_t>(g_gl.width) * g_gl.height * 4);
    // glReadPixels reads whatever framebuffer is bound, and drawing since glStart may have bound
    // another.
    glBindFramebuffer(GL_FRAMEBUFFER, g_gl.fbo);
    glReadPixels(0, 0, g_gl.width, g_gl.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    jint lit = 0;
    // Sums red, green and blue and ignores alpha: (8, 8, 8) makes 24 and counts as black, (8, 8,
    // 9) makes 25 and counts as lit.
    for (size_t i = 0; i < px.size(); i += 4)
        if (px[i] + px[i + 1] + px[i + 2] > 24) ++lit;
    return lit;
}

JNIEXPORT jdoubleArray JNICALL Java_com_quorvane_velmora_VelmoraProbe_accelerationOf(JNIEnv* env, jclass, jfloat x,
                                                                                   jfloat y, jfloat z) {
    const engine::Acceleration a = platform::android::accelerationFromSensor(x, y, z);
    const jdouble v[] = {a.x, a.y, a.z};
    jdoubleArray out = env->NewDoubleArray(3);
    // When the array cannot be allocated, null is returned with Java's OutOfMemoryError pending,
    // so no further JNI call may be made on it.
    if (out) env->SetDoubleArrayRegion(out, 0, 3, v);
    return out;
}

// Sends a Java string through the library's own conversion and hands back the raw bytes, so a test
// can compare them without a second conversion. Null in the result means that stringFromJava gave
// no value.
JNIEXPORT jbyteArray JNICALL Java_com_quorvane_velmora_VelmoraProbe_utf8Of(JNIEnv* env, jclass, jstring text) {
    const std::optional<std::string> s = platform::android::stringFromJava(env, text);
    if (!s) return nullptr;
    jbyteArray out = env->NewByteArray(static_cast<jsize>(s->size()));
    if (out) env->SetByteArrayRegion(out, 0, static_cast<jsize>(s->size()), reinterpret_cast<const jbyte*>(s->data()));
    return out;
}

}  // extern "C"
