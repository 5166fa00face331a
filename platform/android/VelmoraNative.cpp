// The library's entry points for the Java class com.quorvane.velmora.VelmoraNative.
// All of them, like the game, run on the host's GL thread, one after another.
#include <jni.h>

#include <EGL/egl.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/MemoryStore.h"
#include "platform/android/JniHost.h"
#include "platform/android/JniText.h"
#include "platform/android/SensorInput.h"
#include "engine/FrameStepper.h"
#include "platform/common/GlesRenderer.h"
#include "platform/common/SqliteStore.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {

using platform::android::stringFromJava;


void logLine(const std::string& line) {
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_WARN, "velmora", line.c_str());
#else
    std::fprintf(stderr, "velmora: %s\n", line.c_str());
#endif
}

// Phones play the effects through the host later; until then nothing sounds.
class SilentAudio final : public engine::AudioPlayer {
public:
    void preload(const std::string&) override {}
    void play(const std::string&, bool) override {}
    void stopAll() override {}
};

struct Runtime {
    // Settings the host gives before the first renderer init.
    std::string assetRoot = VELMORA_DEFAULT_ASSETS;
    std::optional<std::string> storePath, language;

    platform::android::JniHost host;
    SilentAudio audio;
    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<engine::Director> director;

    platform::GlesRenderer renderer;
    engine::FrameStepper stepper;
    EGLContext rendererContext = EGL_NO_CONTEXT;
    bool rendererTried = false;
    bool drewInContext = false;  // a frame went out in this context: warming may start
    int surfaceW = 0, surfaceH = 0;
};

// Never destroyed: the phone's process just ends, and tearing the game down
// at exit() would run scene code after the VM has begun to shut down.
Runtime& runtime() {
    static Runtime* r = new Runtime;
    return *r;
}

// "ja", "ja-JP", "ja_JP" all mean Japanese to the game, which compares the bare code.
std::string languageCode(std::string tag) {
    tag = tag.substr(0, tag.find_first_of("-_"));
    std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
    return tag.empty() ? "en" : tag;
}

// Each step checks for an exception before the next JNI call, as CheckJNI demands.
std::string localeLanguage(JNIEnv* env) {
    std::optional<std::string> code;
    auto failed = [env] { return env->ExceptionCheck() == JNI_TRUE; };
    jclass locale = env->FindClass("java/util/Locale");
    jmethodID getDefault = nullptr, getLanguage = nullptr;
    jobject current = nullptr;
    jstring text = nullptr;
    if (locale && !failed()) getDefault = env->GetStaticMethodID(locale, "getDefault", "()Ljava/util/Locale;");
    if (getDefault && !failed()) getLanguage = env->GetMethodID(locale, "getLanguage", "()Ljava/lang/String;");
    if (getLanguage && !failed()) current = env->CallStaticObjectMethod(locale, getDefault);
    if (current && !failed()) text = static_cast<jstring>(env->CallObjectMethod(current, getLanguage));
    if (text && !failed()) code = stringFromJava(env, text);
    if (failed()) env->ExceptionClear();
    for (jobject ref : {static_cast<jobject>(text), current, static_cast<jobject>(locale)})
        if (ref) env->DeleteLocalRef(ref);
    return languageCode(code.value_or("en"));
}

void createDirector(JNIEnv* env, Runtime& r) {
    if (r.storePath) r.store = std::make_unique<platform::SqliteStore>(*r.storePath);
    else r.store = std::make_unique<engine::MemoryStore>();
    r.director = std::make_unique<engine::Director>(r.assetRoot);
    // Pictures the loading scene's workers have not finished come through the cache.
    r.renderer.setTextureCache(&r.director->textures());
    r.director->setHost(&r.host);
    r.director->setAudio(&r.audio);
    r.director->setStore(r.store.get());
    r.director->setLanguage(r.language ? languageCode(*r.language) : localeLanguage(env));
}

// The renderer's objects belong to one EGL context; a new context (a lost and
// re-created surface) starts them afresh, without deleting into it.
void draw(Runtime& r) {
    const EGLContext context = eglGetCurrentContext();
    if (context == EGL_NO_CONTEXT) return;
    if (context != r.rendererContext) {
        r.renderer.contextLost();
        r.rendererContext = context;
        r.rendererTried = false;
        r.drewInContext = false;
    }
    if (!r.rendererTried) {
        r.rendererTried = true;
        std::string error;
        if (!r.renderer.init(error)) logLine("renderer: " + error);
    }
    int w = r.surfaceW, h = r.surfaceH;
    EGLint qw = 0, qh = 0;
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (surface != EGL_NO_SURFACE && eglQuerySurface(display, surface, EGL_WIDTH, &qw) &&
        eglQuerySurface(display, surface, EGL_HEIGHT, &qh) && qw > 0 && qh > 0) {
        w = qw, h = qh;
    }
    const engine::Director& d = *r.director;
    r.renderer.drawFrame(d.drawList(), platform::ViewFit::of(d).placedIn(d.frameSize(), w, h), w, h);
    // What the first frame did without, a piece a frame from the next; nothing once done.
    if (r.drewInContext) r.renderer.warmUpNext();
    r.drewInContext = true;
}

void queueTouches(JNIEnv* env, engine::TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
    engine::Director* d = runtime().director.get();
    if (!d || !ids || !xs || !ys) return;
    const jsize n = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    if (n <= 0) return;
    std::vector<jint> id(n);
    std::vector<jfloat> x(n), y(n);
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    std::vector<engine::RawTouch> touches;
    touches.reserve(n);
    for (jsize i = 0; i < n; ++i) touches.push_back({id[i], x[i], y[i]});
    d->queueTouches(phase, std::move(touches));
}

// The game steps in whole frames of 1/60 s whatever the display's rate; the
// picture is drawn every time the host asks.
void renderAt(Runtime& r, double seconds) {
    if (!r.director) return;
    r.director->runSteps(r.stepper, seconds);
    draw(r);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return platform::android::onLibraryLoad(vm); }

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) { platform::android::onLibraryUnload(); }

// The three settings count only before the first renderer init, except the
// language, which a running game takes at once.
JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativeSetAssetRoot(JNIEnv* env, jclass, jstring path) {
    Runtime& r = runtime();
    if (r.director) return;
    r.assetRoot = stringFromJava(env, path).value_or(VELMORA_DEFAULT_ASSETS);
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativeSetStorePath(JNIEnv* env, jclass, jstring path) {
    Runtime& r = runtime();
    if (!r.director) r.storePath = stringFromJava(env, path);
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativeSetLanguage(JNIEnv* env, jclass, jstring tag) {
    Runtime& r = runtime();
    r.language = stringFromJava(env, tag);
    if (r.director) r.director->setLanguage(r.language ? languageCode(*r.language) : localeLanguage(env));
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativeInit(JNIEnv* env, jclass, jint w, jint h) {
    Runtime& r = runtime();
    if (w <= 0 || h <= 0) return;  // no fit can be made; the host calls again with the real size
    r.surfaceW = w, r.surfaceH = h;
    // Called as each EGL context is made: the old one's objects died with it.
    r.renderer.contextLost();
    r.rendererContext = eglGetCurrentContext();
    r.rendererTried = false;
    r.drewInContext = false;
    if (!r.director) createDirector(env, r);
    velmora::rendererInit(*r.director, w, h);
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativeRender(JNIEnv*, jclass) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    renderAt(runtime(), std::chrono::duration<double>(now).count());
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativeRenderAt(JNIEnv*, jclass, jlong frameTimeNanos) {
    renderAt(runtime(), static_cast<double>(frameTimeNanos) * 1e-9);
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativeTouchesBegin(JNIEnv* env, jclass, jintArray ids,
                                                                                  jfloatArray xs, jfloatArray ys) {
    queueTouches(env, engine::TouchPhase::Began, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                                 jfloatArray xs, jfloatArray ys) {
    queueTouches(env, engine::TouchPhase::Moved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativeTouchesEnd(JNIEnv* env, jclass, jintArray ids,
                                                                                jfloatArray xs, jfloatArray ys) {
    queueTouches(env, engine::TouchPhase::Ended, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids,
                                                                                   jfloatArray xs, jfloatArray ys) {
    queueTouches(env, engine::TouchPhase::Cancelled, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativeBackKey(JNIEnv*, jclass) {
    if (engine::Director* d = runtime().director.get()) d->queueBackKey();
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativeAccelerometer(JNIEnv*, jclass, jfloat x, jfloat y,
                                                                                   jfloat z) {
    if (engine::Director* d = runtime().director.get())
        d->setAcceleration(platform::android::accelerationFromSensor(x, y, z));
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativePause(JNIEnv*, jclass) {
    Runtime& r = runtime();
    if (velmora::AppDelegate* app = velmora::applicationDelegate()) app->applicationDidEnterBackground();
    // The phone may end a paused process without another word.
    if (r.store) r.store->flush();
}

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraNative_nativeResume(JNIEnv*, jclass) {
    runtime().stepper.reset();
    if (velmora::AppDelegate* app = velmora::applicationDelegate()) app->applicationWillEnterForeground();
}

}  // extern "C"
