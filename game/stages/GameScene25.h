// Stage 25: tilt the room so each ball rolls into the top corner of its track
// nearest the door; with both balls set the door can be opened.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene25 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene25>(s, "GameScene25");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;
    void accelerated(const engine::Acceleration& a) override;
    void enterframeAction(float dt);

    bool leftPieceSet = false;
    bool rightPieceSet = false;
    float tiltVelocityX = 0;  // points per frame, from the latest sample
    float tiltVelocityY = 0;

private:
    bool rollPiece(int tag, float minX, float maxX, engine::Vec2 target);
};

}  // namespace velmora
