// The title: a nudging hand over the start door; a tap in the start zone opens
// the stage select. Every home button leads here.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

namespace velmora {

class TitleScene : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> scene();
    bool init() override;
    bool touchBegan(const engine::Touch& touch) override;
    void backKeyPressed() override;

    void menuChangeScene(engine::MenuItem* sender);
    void sendIntent(engine::MenuItem* sender);
    void jumpToWT(engine::MenuItem* sender);
    void showOtherGame(engine::MenuItem* sender);

    // 82 < x <= 228 and 138 < y <= 378.
    static bool inStartZone(engine::Vec2 p);
    // The walkthrough page: a setting, by default the page shipped with the game.
    static void setWalkthroughUrl(std::string url);
    static const std::string& walkthroughUrl();
    // The file: address of an absolute path, percent-encoded.
    static std::string fileUrl(const std::string& absolutePath);
    // The file: address of a page shipped in the asset folder `root`.
    static std::string shippedPageUrl(const std::string& root, const std::filesystem::path& page);
};

}  // namespace velmora
