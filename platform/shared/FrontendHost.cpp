#include "FrontendHost.h"

#include <algorithm>
#include <cctype>

#include "platform/common/Printable.h"

namespace frontend {

namespace {

// Control bytes (C0 and C1 alike, which terminals act on) never reach the log raw.
std::string quoted(const std::string& text) { return "\"" + platform::escapeForMessage(text) + "\""; }

bool hasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size() || url[scheme.size()] != ':') return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    // C0 and DEL, and the C1 controls U+0080 to U+009F (0xC2 0x80 to 0xC2 0x9F in UTF-8).
    bool control = false;
    for (size_t i = 0; i < url.size() && !control; ++i) {
        const auto u = static_cast<unsigned char>(url[i]);
        const auto next = i + 1 < url.size() ? static_cast<unsigned char>(url[i + 1]) : 0;
        control = u < 0x20 || u == 0x7f || (u == 0xC2 && next >= 0x80 && next <= 0x9F);
    }
    if (control) return false;
    return hasScheme(url, "http") || hasScheme(url, "https") || hasScheme(url, "file");
}

FrontendHost::FrontendHost(HostEffects& effects, bool verbose, std::ostream& log)
    : m_effects(effects), m_verbose(verbose), m_log(log) {}

void FrontendHost::call(std::string_view method) {
    // startAd, showAstAd, hideAstAd: no adverts here. The two other-games
    // services of the phone (one per language) both open the same page.
    if (m_verbose) m_log << "velmora: host " << method << "\n";
    if (method == "showGameFeat" || method == "showRevMobAds") {
        if (!m_moreGamesUrl.empty()) launchUrl(m_moreGamesUrl);
    }
}

void FrontendHost::callWithText(std::string_view method, const std::optional<std::string>& text) {
    if (m_verbose) m_log << "velmora: host " << method << " " << (text ? quoted(*text) : "null") << "\n";
    if (method == "shareAction") share(text);
    else if (method == "launchUrl") launchUrl(text);
}

void FrontendHost::share(const std::optional<std::string>& text) {
    // The title's share button passes no text: invite a friend instead.
    const std::string what = text ? *text : kInvitation;
    if (m_effects.copyToClipboard(what)) {
        m_effects.showNotice(m_texts->copied);
    } else {
        m_log << "velmora: cannot copy the shared text to the clipboard\n";
        m_effects.showNotice(m_texts->copyFailed);
    }
}

void FrontendHost::launchUrl(const std::optional<std::string>& url) {
    if (!url || !isOpenableUrl(*url)) {
        m_log << "velmora: refusing to open " << (url ? quoted(*url) : "null")
              << ": only http, https and file addresses are opened\n";
        return;
    }
    std::string error;
    if (!m_effects.openUrl(*url, error)) browserFailed(*url, error);
}

void FrontendHost::browserFailed(const std::string& url, const std::string& why) {
    m_log << "velmora: cannot open " << quoted(url) << ": " << why << "\n";
    m_effects.showNotice(m_texts->cannotOpen(url));
}

void FrontendHost::messageBox(const std::string& message, const std::string& title) {
    if (title == "command") {
        command(message);
        return;
    }
    m_effects.showDialog(title, message);
}

void FrontendHost::command(const std::string& word) {
    if (m_verbose) m_log << "velmora: command " << word << "\n";
    if (word != "ExitAd") return;  // showCampaign, hideCampaign: nothing to show
    const double now = m_effects.nowSeconds();
    if (m_exitAskedAt && now - *m_exitAskedAt <= kExitWindowSeconds) {
        m_exitAskedAt.reset();
        m_effects.quit();
        return;
    }
    m_exitAskedAt = now;
    m_effects.showNotice(m_texts->pressBackAgain);
}

}  // namespace frontend
