// The phone host's services. Each call is one static void method of the host;
// a host that is missing or fails makes it a silent no-op. A screen has these
// as its own operations, on the host of the services it was handed.
#pragma once

#include <optional>
#include <string>

namespace velmora {

class Services;

class NativeCodeLauncher {
public:
    void startAd() const;
    void showAstAd() const;
    void hideAstAd() const;
    void showGameFeat() const;
    void showRevMobAds() const;
    void launchUrl(const std::string& url) const;
    // nullopt reaches the host as a null text.
    void shareAction(const std::optional<std::string>& text) const;
    // The command channel: a message box titled "command".
    void sendCommand(const std::string& word) const;

protected:
    virtual const Services& services() const = 0;
    ~NativeCodeLauncher() = default;

private:
    void callHost(const char* method) const;
};

}  // namespace velmora
