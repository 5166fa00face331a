/*
 * Forwards each request to the host of the current services, and does nothing when there is no
 * host.
 */
#include "common/NativeCodeLauncher.h"

#include "common/Services.h"
#include "engine/Director.h"

namespace velmora {

// The method is named by text, so the compiler cannot catch a misspelling; the strings below must
// match the host's names exactly.
void NativeCodeLauncher::callHost(const char* method) const {
    if (engine::Host* h = services().host()) h->call(method);
}

void NativeCodeLauncher::startAd() const { callHost("startAd"); }
void NativeCodeLauncher::showAstAd() const { callHost("showAstAd"); }
void NativeCodeLauncher::hideAstAd() const { callHost("hideAstAd"); }
void NativeCodeLauncher::showGameFeat() const { callHost("showGameFeat"); }
void NativeCodeLauncher::showRevMobAds() const { callHost("showRevMobAds"); }

void NativeCodeLauncher::launchUrl(const std::string& url) const {
    if (engine::Host* h = services().host()) h->callWithText("launchUrl", url);
}

void NativeCodeLauncher::shareAction(const std::optional<std::string>& text) const {
    if (engine::Host* h = services().host()) h->callWithText("shareAction", text);
}

void NativeCodeLauncher::sendCommand(const std::string& word) const {
    // The text goes first and the title second; both are strings, so swapping them would still
    // compile.
    if (engine::Host* h = services().host()) h->messageBox(word, "command");
}

}  // namespace velmora
