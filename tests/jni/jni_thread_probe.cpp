// Test-only natives of com.quorvane.velmora.VelmoraProbe: drive the host
// bridge with raw UTF-8, on the caller's thread or on a new native thread.
#include <jni.h>

#include <optional>
#include <string>
#include <thread>

#include "platform/android/JniHost.h"
#include "platform/android/JniText.h"

namespace {

using platform::android::JniHost;

// Copies the array with GetByteArrayRegion, so there is no pinned array to release and the result
// can go to another thread. Null gives nullopt and an empty array an empty string, which keeps "no
// text" apart from "empty text" for callWithText. The length comes from the array, so zero bytes
// inside the text survive.
std::optional<std::string> bytes(JNIEnv* env, jbyteArray array) {
    if (!array) return std::nullopt;
    std::string out(static_cast<size_t>(env->GetArrayLength(array)), '\0');
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    return out;
}

template <class Call>
void run(bool onNewThread, Call call) {
    if (!onNewThread) {
        call();
        return;
    }
    // Joining keeps the Java caller blocked until the call has finished, so it sees the effects on
    // return.
    std::thread(call).join();
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return platform::android::onLibraryLoad(vm); }

JNIEXPORT void JNICALL Java_com_quorvane_velmora_VelmoraProbe_call(JNIEnv* env, jclass, jstring method,
                                                                    jboolean onNewThread) {
    // Converted before run, because env and the local reference in method belong to the calling
    // thread only. The lambda captures a plain string and builds its JniHost on the thread that
    // makes the call.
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
    // Unlike callWithText, a null message or title is passed on as an empty string here.
    const std::string m = bytes(env, message).value_or(""), t = bytes(env, title).value_or("");
    run(onNewThread, [m, t] { JniHost().messageBox(m, t); });
}

JNIEXPORT jbyteArray JNICALL Java_com_quorvane_velmora_VelmoraProbe_utf8Of(JNIEnv* env, jclass, jstring text) {
    const std::optional<std::string> s = platform::android::stringFromJava(env, text);
    // A null result tells Java that there was no string to convert; an empty string gives an array
    // of length 0 instead.
    if (!s) return nullptr;
    jbyteArray out = env->NewByteArray(static_cast<jsize>(s->size()));
    if (out) env->SetByteArrayRegion(out, 0, static_cast<jsize>(s->size()), reinterpret_cast<const jbyte*>(s->data()));
    return out;
}

}  // extern "C"
