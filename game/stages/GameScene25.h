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

    // What the scenario tests read back.
    bool leftPieceSet() const { return m_leftPieceSet; }
    bool rightPieceSet() const { return m_rightPieceSet; }
    float tiltVelocityX() const { return m_tiltVelocityX; }
    float tiltVelocityY() const { return m_tiltVelocityY; }

private:
    bool rollPiece(int tag, float minX, float maxX, engine::Vec2 target);

    bool m_leftPieceSet = false;
    bool m_rightPieceSet = false;
    float m_tiltVelocityX = 0;  // points per frame, from the latest sample
    float m_tiltVelocityY = 0;
};

}  // namespace velmora
