// Stage 31: turn the eleven tiles of the door's frame upright, a quarter turn
// a tap; when all stand upright they vanish and the door can be opened.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene31 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene31>(s, "GameScene31");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void checkRot();

    static constexpr int kTagFirstTile = 10, kTagLastTile = 20;
};

}  // namespace velmora
