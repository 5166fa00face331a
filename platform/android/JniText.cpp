/*
 * Converts text between UTF-8 and Java strings in two stages, with UTF-16 in the middle. The two
 * converters are plain C++ and replace malformed input instead of failing; the JNI wrappers around
 * them report failure by a null result and clear the pending exception.
 */
#include "platform/android/JniText.h"

namespace platform::android {

namespace {
constexpr char16_t kReplacement = 0xFFFD;

// Above U+FFFF the code point becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose top
// bits 0x3D and low ten bits 0x200 give D83D DE00.
void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// The lead byte carries the length and top bits, each later byte six more: U+20AC becomes E2 82
// AC. Surrogates are not checked here, so the caller must replace unpaired ones first.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
}  // namespace

std::u16string utf16FromUtf8(std::string_view s) {
    std::u16string out;
    // Enough for any input: no byte yields more than one UTF-16 unit, and four-byte sequences
    // yield two.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The first continuation byte's range also rules out overlong forms,
        // UTF-16 surrogates and values above U+10FFFF.
        int trail;
        char32_t cp;
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1, cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2, cp = lead & 0x0F;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3, cp = lead & 0x07;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            // Stray continuation bytes, C0, C1 and F5 upwards can't start a sequence, so each is
            // replaced alone.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool complete = true;
        for (int k = 0; k < trail; ++k, ++j) {
            const auto c = j < s.size() ? static_cast<unsigned char>(s[j]) : 0;
            if (j >= s.size() || c < lo || c > hi) {
                complete = false;
                break;
            }
            // The narrowed range applies to the first continuation byte only.
            lo = 0x80, hi = 0xBF;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (complete) appendUtf16(out, cp);
        else out.push_back(kReplacement);
        // After a failure j is at the byte that broke the sequence, which is read again as a lead:
        // E2 82 41 gives U+FFFD, then the letter A.
        i = j;
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view s) {
    std::string out;
    // Only a starting size, as one unit can need three bytes.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00));
            // The low surrogate was used up with the high one.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
    const std::u16string text = utf16FromUtf8(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length is passed explicitly, so embedded NULs survive.
    jstring s = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return s;
}

std::optional<std::string> stringFromJava(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    const jsize n = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        return std::nullopt;
    }
    std::string out = utf8FromUtf16({reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(n)});
    // The characters must be released on this path, and only after the conversion has finished
    // reading them.
    env->ReleaseStringChars(text, chars);
    return out;
}

}  // namespace platform::android
