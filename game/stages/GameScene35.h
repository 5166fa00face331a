// Stage 35: four small panels each step through eight pictures; the right
// four make the panels and their cabinet fade away and the door fade in.
#pragma once

#include <array>

#include "engine/TextureCache.h"
#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene35 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene35>(s, "GameScene35");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void changePanel(int index);
    void doorFunc();

    static constexpr int kTagCabinet = 5, kTagFirstPanel = 10, kTagClosedDoor = 2;
    static constexpr int kPictureCount = 8;
    // Picture s of the strip, in points from its top-left corner.
    static constexpr engine::Rect pictureRect(int s) { return {{30.0f * s, 0}, {30, 25}}; }

    // What the scenario tests read back.
    const std::array<int, 4>& panelPictures() const { return m_panelPictures; }
    const engine::Texture* panelTexture() const { return m_panelTexture; }

private:
    std::array<int, 4> m_panelPictures{};
    const engine::Texture* m_panelTexture = nullptr;
};

}  // namespace velmora
