/*
 * Forwards each static call to the current director's host, as a named call, a named call with one
 * text, or a message box. The host is looked up afresh every time and nothing is stored here, so
 * calls made before a director exists are dropped, not queued for later.
 */
#include "app/NativeCodeLauncher.h"

#include "engine/Director.h"

namespace velmora {

namespace {
engine::Host* host() {
    engine::Director* d = engine::Director::current();
    return d ? d->host() : nullptr;
}
void callHost(const char* method) {
    if (engine::Host* h = host()) h->call(method);
}
}  // namespace

void NativeCodeLauncher::startAd() { callHost("startAd"); }
void NativeCodeLauncher::showAstAd() { callHost("showAstAd"); }
void NativeCodeLauncher::hideAstAd() { callHost("hideAstAd"); }
void NativeCodeLauncher::showGameFeat() { callHost("showGameFeat"); }
void NativeCodeLauncher::showRevMobAds() { callHost("showRevMobAds"); }

void NativeCodeLauncher::launchUrl(const std::string& url) {
    if (engine::Host* h = host()) h->callWithText("launchUrl", url);
}

void NativeCodeLauncher::shareAction(const std::optional<std::string>& text) {
    if (engine::Host* h = host()) h->callWithText("shareAction", text);
}

void NativeCodeLauncher::sendCommand(const std::string& word) {
    if (engine::Host* h = host()) h->messageBox(word, "command");
}

}  // namespace velmora
