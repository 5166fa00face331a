// Text between our UTF-8 and Java strings. JNI's own "UTF" calls speak
// modified UTF-8 (NUL as C0 80, characters beyond the BMP as two encoded
// surrogates) and CheckJNI aborts on anything else, so both directions go
// through UTF-16 instead.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::android {

// Malformed input becomes one U+FFFD per maximal ill-formed subpart (the
// Unicode practice; Java's decoder differs on encoded surrogates only).
std::u16string utf16FromUtf8(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view utf16);

// A new local reference, or nullptr (and no pending exception) if the VM is out
// of memory.
jstring newJavaString(JNIEnv* env, std::string_view utf8);
// nullopt for a null reference or a failed read.
std::optional<std::string> stringFromJava(JNIEnv* env, jstring text);

}  // namespace platform::android
