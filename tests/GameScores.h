// The score store's operations for a test, outside any screen, on one
// director's store; and a best written straight in, as a save to start from
// (both keys, one flush, logged as the game logs its saves).
#pragma once

#include <string>

#include "app/Navigation.h"
#include "data/GameDataManager.h"
#include "engine/Director.h"

namespace testgame {

class Scores final : public velmora::Scores {
public:
    explicit Scores(engine::Director& director) : velmora::Scores(velmora::gameServices(director)) {}

    void saveGameScore(int stage, int points) const {
        writeInt("scrd" + std::to_string(stage), points);
        writeInt("scrc" + std::to_string(stage), checkValue(stage, points));
        flush();
    }
};

}  // namespace testgame
