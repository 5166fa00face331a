// Text from outside (a script, an option's value) made safe to print on a
// terminal before a message quotes it.
#pragma once

#include <string>

namespace platform {

// Control bytes, bytes that are not UTF-8, `"` and `\` become escapes (\x1b, \").
std::string escapeForMessage(const std::string& text);

}  // namespace platform
