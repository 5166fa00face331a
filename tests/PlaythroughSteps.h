// The way through the whole game as a player takes it, for the playthrough
// test and the playthrough's memory bench: from the title (its door) or the
// stage select, the select's pages turned, the stage's button, its solution
// to the first clear.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "SolutionScripts.h"
#include "platform/headless/Replay.h"
#include "platform/headless/Session.h"
#include "scenes/SelectStageScene.h"
#include "tests/game/stages/StageFixture.h"

namespace playthrough {

template <class T>
T* layerOf(headless::Session& s) {
    return dynamic_cast<T*>(s.director().runningScene()->mainLayer());
}

// Stage 24's dials must show the stars earned on stages 1 to 4 in this run:
// its shipped solution is for a store without stars, so the taps are made here.
inline std::string stage24Solution(const stagetest::Clear* clears) {
    const struct {
        float x, y;
    } dials[4] = {{61, 358}, {259, 358}, {61, 278}, {259, 278}};
    std::string s = "wait 1.1\n";
    int taps = 0;
    for (int k = 0; k < 4; ++k)
        for (int t = 0; t < clears[k + 1].rank; ++t, ++taps)
            s += "tap " + std::to_string(dials[k].x) + " " + std::to_string(dials[k].y) + "\nframes 1\n";
    // With no stars at all the code is all zero: one dial goes once round.
    if (taps == 0)
        for (int t = 0; t < 4; ++t) s += "tap 61 358\nframes 1\n";
    return s + "tap 160 300\nwait 0.4\ntap 160 300\nframes 1\n";
}

// Plays `stage` from the title or the select to its first clear, which goes
// into clears[stage] (clears holds 51); what went wrong, or empty.
inline std::string playStage(headless::Session& s, int stage, stagetest::Clear* clears, const std::string& tempDir) {
    if (stage == 1 || s.runningSceneName() == "TitleScene") {
        s.tap(160, 258);  // the title's start door
        s.wait(0.4);
    }
    auto* select = layerOf<velmora::SelectStageScene>(s);
    if (!select) return "no stage select but " + s.runningSceneName();
    // Turn the pages as a player must, to the one that holds the stage.
    for (int turns = 0; turns < 3 && select->pageStartNum + 20 < stage; ++turns) {
        s.tap(235, 104);
        s.frames(2);
    }
    const int k = stage - select->pageStartNum - 1;
    if (k >= 20) return "the page of stage " + std::to_string(stage) + " never came";
    s.tap(28 + 70.0f * (k % 4) + 27, 390 - 60.0f * (k / 4) + 27);
    s.frames(1);  // the tap starts the 1.0 s fade, as --stage does before its first frame

    std::vector<headless::Command> commands;
    std::string error;
    const std::string script = stage == 24 ? stage24Solution(clears) : solutions::textOf(stage).value_or("");
    if (!headless::parseScript(script, commands, error)) return error;
    const size_t from = s.log().size();
    if (!headless::runScript(s, commands, tempDir, error)) return error;
    const std::optional<stagetest::Clear> clear = stagetest::clearSince(s, from, stage);
    if (!clear) return "stage " + std::to_string(stage) + " was not cleared";
    clears[stage] = *clear;
    return "";
}

}  // namespace playthrough
