#include "common/LaunchSettings.h"

#include <cctype>

#include "common/Services.h"
#include "engine/Director.h"

namespace velmora {

namespace {
LaunchSettings& settings() {
    static LaunchSettings s;
    return s;
}
}  // namespace

void setLaunchSettings(LaunchSettings s) { settings() = std::move(s); }

const LaunchSettings& launchSettings() { return settings(); }

std::string walkthroughUrl(const Services& services) {
    if (!settings().walkthroughUrl.empty()) return settings().walkthroughUrl;
    const char* language = services.isJapanese() ? "ja" : "en";
    return shippedPageUrl(services.director().textures().root(),
                          std::filesystem::path("walkthrough") / language / "index.html");
}

std::string fileUrl(const std::string& absolutePath) {
    // ASCII other than the unreserved characters and the separators is escaped:
    // a '#', '?' or space in an install path would otherwise point elsewhere.
    // Letters beyond ASCII stay as they are (an IRI), readable in the host's log.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : absolutePath) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += c;
        } else {
            url += '%';
            url += kHex[u >> 4];
            url += kHex[u & 15];
        }
    }
    return url;
}

std::string shippedPageUrl(const std::string& root, const std::filesystem::path& page) {
    std::error_code ec;
    return fileUrl(std::filesystem::absolute(std::filesystem::path(root) / page, ec).lexically_normal().string());
}

}  // namespace velmora
