#include "platform/android/JniHost.h"

#include <atomic>
#include <initializer_list>

#include "platform/android/JniText.h"

namespace platform::android {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};
// A global reference taken at load time, when FindClass still searches the
// loader that loaded the library.
std::atomic<jclass> g_hostClass{nullptr};

// Android's jni.h declares JNIEnv** where the JDK's has void**.
template <class VM>
jint attachThread(VM* vm, JNIEnv** env, JavaVMAttachArgs* args) {
    if constexpr (requires { vm->AttachCurrentThread(env, args); }) return vm->AttachCurrentThread(env, args);
    else return vm->AttachCurrentThread(reinterpret_cast<void**>(env), args);
}

// The calling thread's environment for the length of one host call.
class ThreadEnv {
public:
    ThreadEnv() : m_vm(g_vm.load()) {
        if (!m_vm) return;
        void* env = nullptr;
        const jint got = m_vm->GetEnv(&env, JNI_VERSION_1_4);
        if (got == JNI_OK) {
            m_env = static_cast<JNIEnv*>(env);
        } else if (got == JNI_EDETACHED) {
            JavaVMAttachArgs args{JNI_VERSION_1_4, const_cast<char*>("VelmoraHost"), nullptr};
            if (attachThread(m_vm, &m_env, &args) == JNI_OK) m_attached = true;
            else m_env = nullptr;
        }
    }
    // A thread left attached would keep its Java Thread alive (and hold up VM
    // shutdown) after the native thread has gone.
    ~ThreadEnv() {
        if (m_attached) m_vm->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    JNIEnv* env() const { return m_env; }

private:
    JavaVM* m_vm;
    JNIEnv* m_env = nullptr;
    bool m_attached = false;
};

// A pending exception would make every later JNI call on this thread invalid
// and surface in the Java code that called into the library.
bool clearedException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jclass findHostClass(JNIEnv* env) {
    jclass found = env->FindClass(kHostClassPath);
    if (!clearedException(env) && found) return found;
    // A thread attached from native code searches the system class loader,
    // which on the phone cannot see the application's classes.
    jclass cached = g_hostClass.load();
    return cached ? static_cast<jclass>(env->NewLocalRef(cached)) : nullptr;
}

void callStatic(std::string_view method, const char* signature,
                std::initializer_list<const std::optional<std::string>*> texts) {
    ThreadEnv scope;
    JNIEnv* env = scope.env();
    if (!env) return;
    jclass host = findHostClass(env);
    if (!host) return;
    const std::string name(method);
    jmethodID id = env->GetStaticMethodID(host, name.c_str(), signature);
    if (clearedException(env) || !id) {
        env->DeleteLocalRef(host);
        return;
    }
    jvalue args[2] = {};
    size_t made = 0;
    bool ready = true;
    for (const std::optional<std::string>* text : texts) {
        if (made == std::size(args)) break;
        jstring s = nullptr;
        if (*text && !(s = newJavaString(env, **text))) {
            ready = false;
            break;
        }
        args[made++].l = s;
    }
    if (ready) {
        env->CallStaticVoidMethodA(host, id, args);
        clearedException(env);  // what the host threw is its own affair
    }
    for (size_t i = 0; i < made; ++i)
        if (args[i].l) env->DeleteLocalRef(args[i].l);
    env->DeleteLocalRef(host);
}
}  // namespace

jint onLibraryLoad(JavaVM* vm) {
    g_vm.store(vm);
    void* env = nullptr;
    if (vm && vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK) {
        JNIEnv* e = static_cast<JNIEnv*>(env);
        jclass found = e->FindClass(kHostClassPath);
        if (!clearedException(e) && found) {
            jclass previous = g_hostClass.exchange(static_cast<jclass>(e->NewGlobalRef(found)));
            if (previous) e->DeleteGlobalRef(previous);
            e->DeleteLocalRef(found);
        }
    }
    return JNI_VERSION_1_4;
}

void onLibraryUnload() {
    JavaVM* vm = g_vm.exchange(nullptr);
    jclass cached = g_hostClass.exchange(nullptr);
    void* env = nullptr;
    if (vm && cached && vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK)
        static_cast<JNIEnv*>(env)->DeleteGlobalRef(cached);
}

void JniHost::call(std::string_view method) { callStatic(method, "()V", {}); }

void JniHost::callWithText(std::string_view method, const std::optional<std::string>& text) {
    callStatic(method, "(Ljava/lang/String;)V", {&text});
}

void JniHost::messageBox(const std::string& message, const std::string& title) {
    const std::optional<std::string> m = message, t = title;
    callStatic("showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V", {&m, &t});
}

}  // namespace platform::android
