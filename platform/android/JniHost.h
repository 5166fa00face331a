// The phone's host application over JNI: each operation is one static void
// method of the Java class com.quorvane.velmora.Velmora. Every failure (no VM,
// class or method missing, the method throws) is a silent no-op and leaves no
// exception pending, so later calls still work.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/Services.h"

namespace platform::android {

inline constexpr char kHostClassPath[] = "com/quorvane/velmora/Velmora";

// For JNI_OnLoad: records the VM for later host calls and returns the JNI
// version to report (1.4).
jint onLibraryLoad(JavaVM* vm);
void onLibraryUnload();

// Safe from any thread: one the VM has not seen is attached for the call and
// detached again afterwards.
class JniHost final : public engine::Host {
public:
    void call(std::string_view method) override;
    void callWithText(std::string_view method, const std::optional<std::string>& text) override;
    // Static "showMessageBox"(message, title); the host reads title "command" as a command word.
    void messageBox(const std::string& message, const std::string& title) override;
};

}  // namespace platform::android
