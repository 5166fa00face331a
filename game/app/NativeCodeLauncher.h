// The phone host's services. Each call is one static void method of the host;
// a host that is missing or fails makes it a silent no-op.
#pragma once

#include <optional>
#include <string>

namespace velmora {

class NativeCodeLauncher {
public:
    static void startAd();
    static void showAstAd();
    static void hideAstAd();
    static void showGameFeat();
    static void showRevMobAds();
    static void launchUrl(const std::string& url);
    // nullopt reaches the host as a null text.
    static void shareAction(const std::optional<std::string>& text);
    // The command channel: a message box titled "command".
    static void sendCommand(const std::string& word);
};

}  // namespace velmora
