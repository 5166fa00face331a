// Stage 4: open the box twice for the key, use the key on the door, then open it.
#pragma once

#include "stage/GameSceneDefault.h"

namespace velmora {

class GameScene4 : public GameSceneDefault {
public:
    static std::unique_ptr<engine::Scene> scene(const Services& s) {
        return sceneWithLayer<GameScene4>(s, "GameScene4");
    }
    bool init() override;
    bool stageTouchBegan(const engine::Touch& touch) override;

private:
    void openBox();
    void tapDoorWithKey();
    void tapItemBar(engine::Vec2 p);
};

}  // namespace velmora
