// The base of every stage: footer, stage number, home and restart buttons,
// item bar, goal marker, the stage clock, the input lock, the door sequence,
// the clear with its result panel, and the ways out of the stage. A stage
// builds its room from a table of pieces and writes only its own rules.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>

#include "common/Piece.h"
#include "common/SceneFactory.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/Screen.h"
#include "stage/DigitPanels.h"

namespace velmora {

// The standard room's pieces, to be listed in a stage's table.
inline constexpr Piece kBackdrop{.image = "d1_bg.png", .position = {0, 140}, .anchor = {0, 0}};
inline constexpr Piece kClosedDoorLeft{.image = "d1_0.png", .position = {105, 233}, .anchor = {0, 0}};
inline constexpr Piece kClosedDoorCentre{.image = "d1_0.png", .position = {160, 233}, .anchor = {0.5f, 0}};
inline constexpr int kTagOpenDoor = 1;
inline constexpr Piece kOpenDoor{.tag = kTagOpenDoor, .image = "d1_1.png", .position = {100, 205},
                                 .anchor = {0, 0}, .shown = false, .opacity = 0};

class GameSceneDefault : public Screen {
public:
    static constexpr int kTagGoal = 100;
    static constexpr int kTagItemSlot0 = 101;  // slots 101 to 103
    static constexpr int kNoItem = -1;
    static constexpr int kZCeiling = -10;  // the tall-screen band over the room
    static constexpr int kNoTouch = -115;  // a followed-touch id field when no finger is held

    bool init() override;
    void onEnterTransitionDidFinish() override;
    // A new touch reaches the stage's own rules only while the stage is not
    // locked; locked, it is claimed and nothing else happens. Moves and ends
    // go straight to the stage.
    bool touchBegan(const engine::Touch& touch) final { return isLocked || stageTouchBegan(touch); }
    void touchesBegan(const engine::TouchSet& touches) final {
        if (!isLocked) stageTouchesBegan(touches);
    }
    virtual bool stageTouchBegan(const engine::Touch&) { return true; }  // claimed, nothing else
    virtual void stageTouchesBegan(const engine::TouchSet&) {}
    void backKeyPressed() override { goHome(nullptr); }

    void setStageNumber(int n);
    void addCommonButton();
    void addGoal();
    void changeGoalVisible(bool visible);
    void showGoal();
    // Lock, show the child with that tag, then: "se_dopen", fade in over 0.3 s, show the goal.
    void startOpenDoorAction(int tag);
    void openDoor();
    void startGame();
    void countTimer(float dt);
    void finishGame();
    void goHome(engine::MenuItem* sender);
    void retryGame(engine::MenuItem* sender);
    void startNextGame(engine::MenuItem* sender);
    void stopSounds();
    void showAds();
    void showOtherGame(engine::MenuItem* sender);
    void shareAll(engine::MenuItem* sender);
    std::string getShareMSG() const;
    static std::string getTimeString(int centiseconds);

    // Item bar: three slots in the footer.
    void addGameItem(int id, const std::string& image);
    // The player takes the piece with that tag: the item goes to the bar and
    // the piece leaves the room.
    void pickUpItem(int tag, int id, const std::string& image);
    void selectGameItem(int slot);
    void deleteGameItem(int id);
    void checkTouchAddedGameItem(engine::Vec2 point);
    // The lock's click ("se_kacha"), and stageState becomes `state`.
    void unlock(int state);
    // The selected item is used up on the door: it leaves the bar, the lock
    // clicks and stageState becomes `unlocked`.
    void unlockWithItem(int id, int unlocked);

    // The door zone: at door height and doorX - 60 < x <= doorX + 60; the
    // standard door stands at 160. A door that moves passes its own x.
    static bool inDoorZone(engine::Vec2 p, float doorX = 160);
    // Door height: 220 < y <= 400.
    static constexpr bool atDoorHeight(engine::Vec2 p) { return p.y > 220 && p.y <= 400; }
    // True when p lies in the box of the child with that tag (hidden or not).
    bool hits(int tag, engine::Vec2 p) const;
    // The index of the first of `count` children tagged firstTag onwards whose
    // box holds p, or -1: the lower tag wins where pieces overlap.
    int hitIndex(int firstTag, int count, engine::Vec2 p) const;
    // The common door rule over stageState: below `unlocked` a knock; at
    // `unlocked` the door opens and the state moves on by one; one above it the
    // stage is finished.
    void tapDoor(int unlocked);
    // The same, and the finish moves the state on once more (to unlocked + 2),
    // where the stage's own rules take no more taps.
    void tapDoorMarkingClear(int unlocked);

    // A tap on code panel `index` while stageState is `entering`: the digit
    // moves on and the button clicks, right or wrong; true when the row now
    // shows the code.
    template <size_t N>
    bool pressCodePanel(DigitPanels<N>& panels, int index, const std::array<int, N>& code, int entering) {
        if (stageState != entering) return false;
        panels.advance(*this, static_cast<size_t>(index));
        CommonFunction::playButtonSound();
        return panels.shows(code);
    }

    // A solved piece swells (to 1.2) and settles back to 1 (over 0.2 s): how
    // panels, buttons, boards and doors show the player the code is right.
    void popPiece(int tag, float swell = 1.2f, float seconds = 0.2f);
    void popPieces(int firstTag, int count) {
        for (int i = 0; i < count; ++i) popPiece(firstTag + i);
    }

    engine::Sprite* sprite(int tag) const { return getChildByTag<engine::Sprite>(tag); }
    engine::Node* node(int tag) const { return getChildByTag(tag); }

    float elapsedTime = 0;
    int stageNumber = 0;
    int stageState = 0;
    bool isLocked = true;
    bool isMultiTouch = false;
    int score = 0;
    int clearTime = 0;
    engine::Menu* hudMenu = nullptr;
    engine::Sprite* resultOverlay = nullptr;
    engine::Sprite* itemCursor = nullptr;
    int selectedItem = kNoItem;
    std::map<int, int> itemSlots;

protected:
    // The creation step every stage starts with: the base, the stage number,
    // stageState 0 and the room's pieces in table order.
    bool initStage(int number, std::span<const Piece> room);
    // Adds the pieces in table order; look them up by tag afterwards.
    void buildRoom(std::span<const Piece> pieces);

private:
    void buildResultPanel(bool newBest);
    engine::StepId m_clock = 0;
};

}  // namespace velmora
