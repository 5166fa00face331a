// The phone host's services on the desktop and in the page: a share goes to
// the clipboard, a web page opens in the browser, "other games" opens a page
// given by a setting, "ExitAd" (the back key on the title) asks for a second
// press and then quits; advertisements have nothing to show. Notices follow
// the game's language.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "FrontendTexts.h"
#include "engine/Services.h"

namespace frontend {

// What the host does to the world; the program gives it SDL and the system,
// tests a recorder.
class HostEffects {
public:
    virtual ~HostEffects() = default;
    virtual bool copyToClipboard(const std::string& text) = 0;
    // False with `error` set when nothing could be started. A browser that
    // starts and then fails is told later, through FrontendHost::browserFailed.
    virtual bool openUrl(const std::string& url, std::string& error) = 0;
    virtual void showDialog(const std::string& title, const std::string& message) = 0;
    virtual void showNotice(const std::string& text) = 0;  // a few seconds over the game
    virtual void quit() = 0;  // leave the frame loop at the end of this frame
    virtual double nowSeconds() = 0;
};

// Only these schemes are ever opened (case-insensitive, as schemes are):
// http, https and file. Control characters make any address refused.
bool isOpenableUrl(std::string_view url);

class FrontendHost : public engine::Host {
public:
    static constexpr double kExitWindowSeconds = 2.0;  // second "ExitAd" within this quits
    static constexpr const char* kInvitation = "Can you escape all fifty rooms of Reverin?";

    // `log` gets refusals and failures always, every call with `verbose`.
    FrontendHost(HostEffects& effects, bool verbose, std::ostream& log);

    void setTexts(const FrontendTexts& texts) { m_texts = &texts; }
    // The page the other-games buttons open (an address isOpenableUrl accepts);
    // empty: the buttons only log.
    void setMoreGamesUrl(std::string url) { m_moreGamesUrl = std::move(url); }
    // The browser for `url` gave up (its command failed): say so over the game.
    void browserFailed(const std::string& url, const std::string& why);

    void call(std::string_view method) override;
    void callWithText(std::string_view method, const std::optional<std::string>& text) override;
    void messageBox(const std::string& message, const std::string& title) override;

private:
    void share(const std::optional<std::string>& text);
    void launchUrl(const std::optional<std::string>& url);
    void command(const std::string& word);

    HostEffects& m_effects;
    const FrontendTexts* m_texts = &FrontendTexts::of("en");
    std::string m_moreGamesUrl;
    bool m_verbose;
    std::ostream& m_log;
    std::optional<double> m_exitAskedAt;
};

}  // namespace frontend
