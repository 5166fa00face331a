// The stage base, driven through stage 1 (the simplest room): start-up, the
// clock, the door sequence, the clear and result panel, and the ways out.
#include <gtest/gtest.h>

#include <memory>

#include "app/Navigation.h"
#include "app/StageDispatch.h"
#include "data/GameDataManager.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "tests/game/stages/StageFixture.h"

namespace {

using stagetest::StageSession;
using velmora::GameDataManager;
using velmora::GameSceneDefault;

// Tap positions in design points, not screen pixels. On the 640x1136 screen the design is 568
// points high.
constexpr engine::Vec2 kSwitch{225, 335};
constexpr engine::Vec2 kDoor{160, 300};

// Opens stage 1's door and waits until it can be tapped.
void openDoor(StageSession& s) {
    // The switch comes first, then the door. This first door tap only starts the opening sequence,
    // so every caller taps kDoor once more to clear the stage.
    s.tap(kSwitch.x, kSwitch.y);
    s.tap(kDoor.x, kDoor.y);
    s.waitForDoor();
}

// The ratio is height over width and the limit itself is not tall: 887/500 is exactly 1.774 and
// keeps the 480-point design, while 1775/1000 is 1.775 and gets 568 points.
TEST(TallScreen, RatioAbove1774IsTall) {
    struct Case {
        int w, h;
        bool tall;
        float designHeight;
    } cases[] = {{640, 1136, true, 568}, {640, 960, false, 480}, {480, 800, false, 480},
                 {720, 1280, true, 568}, {500, 887, false, 480} /* exactly 1.774 */, {1000, 1775, true, 568}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        headless::Session s({.screenWidth = c.w, .screenHeight = c.h});
        s.launch();
        EXPECT_EQ(velmora::gameServices(s.director()).is4inchHD(), c.tall);
        EXPECT_EQ(s.director().designSize().height, c.designHeight);
    }
}

// Numbers 1 to 50 are stages and 51 is the ending. Outside that range the button sound still plays
// but no scene change follows.
TEST(StageDispatch, OnlyOneToFiftyOneBuildAScene) {
    struct Case {
        int number;
        const char* fade;  // nullptr: only the button sound
    } cases[] = {{0, nullptr}, {52, nullptr}, {-1, nullptr}, {1, "fade 1 GameScene1"}, {51, "fade 1 EndingScene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        headless::Session s;
        s.launch();
        // Marks the end of the log after launch, so the launch's own events stay out of the
        // comparison. The whole list is compared, so an unexpected extra event fails too.
        const size_t from = s.log().size();
        velmora::gameServices(s.director()).startGame(c.number);
        std::vector<std::string> want = {"sound se_switch"};
        if (c.fade) want.push_back(c.fade);
        EXPECT_EQ(s.eventsSince(from), want);
    }
    headless::Session s;
    s.launch();
    const size_t from = s.log().size();
    // The stage after 50 is 51, so the last stage's next button must lead to the ending scene.
    velmora::gameServices(s.director()).startNextGame(50);
    EXPECT_EQ(s.eventsSince(from), (std::vector<std::string>{"sound se_switch", "fade 1 EndingScene"}));
}

TEST(StageBase, HiddenAndDeafDuringTheFadeThenTheClockStarts) {
    headless::Session s;
    s.launchStage(1);
    s.frames(30);
    s.tap(kSwitch.x, kSwitch.y);  // lost in the fade
    // With the 30 frames before the tap this makes 61, just past a one-second fade at 60 frames a
    // second.
    s.frames(31);
    auto& base = *dynamic_cast<GameSceneDefault*>(s.director().runningScene()->mainLayer());
    EXPECT_TRUE(base.isVisible());
    // Still 0 shows that the tap on the switch during the fade was dropped, not kept back and
    // delivered later.
    EXPECT_EQ(base.stageState, 0);
    EXPECT_FALSE(base.isLocked);
    s.frames(60);
    // The tolerance is a little more than one frame (1/60 s, about 0.017). A clock running since
    // the dispatch would read about 2 here.
    EXPECT_NEAR(base.elapsedTime, 1.0f, 0.02f);  // counts from the end of the fade, not from the dispatch
}

TEST(StageBase, TheFooterButtonsNumberAndGoalAreBuilt) {
    StageSession s(1);
    GameSceneDefault& b = s.stage();
    EXPECT_EQ(b.stageNumber, 1);
    ASSERT_NE(b.hudMenu, nullptr);
    // Home is the first child and restart the second. Their y follows the design height: 568 - 480
    // = 88 points, the same as 523 - 435 on the short screen below.
    ASSERT_EQ(b.hudMenu->children().size(), 2u);
    EXPECT_EQ(b.hudMenu->children()[0]->position(), (engine::Vec2{5, 523}));   // tall screen
    EXPECT_EQ(b.hudMenu->children()[1]->position(), (engine::Vec2{275, 523}));
    ASSERT_NE(s.node(GameSceneDefault::kTagGoal), nullptr);
    // The goal marker exists from the start but stays hidden until the door has opened.
    // DoorSequence below checks that it then shows.
    EXPECT_FALSE(s.node(GameSceneDefault::kTagGoal)->isVisible());
    // The three slots carry consecutive tags, so a slot's node is found by adding its index to the
    // first tag.
    for (int slot = 0; slot < 3; ++slot) EXPECT_NE(s.node(GameSceneDefault::kTagItemSlot0 + slot), nullptr);

    StageSession shortScreen(1, {.screenWidth = 640, .screenHeight = 960});
    EXPECT_EQ(shortScreen.stage().hudMenu->children()[0]->position(), (engine::Vec2{5, 435}));
}

TEST(StageBase, GoalMarkerCyclesThreeFramesEvery072Seconds) {
    headless::Session s;
    s.launch();
    // Straight in, without a fade, so the blinking starts with the first frame.
    s.director().runWithScene(velmora::makeStageScene(velmora::gameServices(s.director()), 1));
    auto* goal = dynamic_cast<GameSceneDefault*>(s.director().runningScene()->mainLayer())
                     ->getChildByTag<engine::Sprite>(GameSceneDefault::kTagGoal);
    std::vector<float> seen;
    // 0.72 s is 43.2 frames at 60 a second, so the 44th frame is the first on which the marker is
    // back at its start.
    for (int i = 0; i < 44; ++i) {  // 0.72 s plus a frame
        s.frames(1);
        // Only changes are recorded, so the list holds the order of the pictures and not how long
        // each stays: x moves 0, 30, 60 in the texture and then returns to 0.
        if (seen.empty() || seen.back() != goal->frameRect().origin.x) seen.push_back(goal->frameRect().origin.x);
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 30, 60, 0}));
}

// The sequence has two parts. The first door tap plays the sound and sets isLocked; once the fade
// ends the lock is lifted and the goal marker shows, and only then does a door tap clear the
// stage.
TEST(DoorSequence, LocksForItsFadeThenTheNextTapClears) {
    StageSession s(1);
    s.tap(kSwitch.x, kSwitch.y);
    const auto opening = s.eventsOf([&] { s.tap(kDoor.x, kDoor.y); });
    EXPECT_TRUE(StageSession::has(opening, "sound se_dopen"));
    EXPECT_TRUE(s.stage().isLocked);
    const auto during = s.eventsOf([&] { s.tap(kDoor.x, kDoor.y); });  // ignored: locked
    EXPECT_FALSE(s.cleared());
    // 17 frames are about 0.28 s, enough for the door's fade to end. If that fade is made longer,
    // the three checks below fail first.
    s.session.frames(17);
    EXPECT_TRUE(s.node(GameSceneDefault::kTagGoal)->isVisible());
    EXPECT_FALSE(s.stage().isLocked);
    EXPECT_EQ(s.node(1)->opacity(), 255);
    s.tap(kDoor.x, kDoor.y);
    EXPECT_TRUE(s.cleared());
}

// A storedBest of 0 means nothing is written to the store before the clear; newBest is the outcome
// expected of that clear.
struct ClearCase {
    int storedBest;
    bool newBest;
    const char* why;
};

class FinishGame : public testing::TestWithParam<ClearCase> {};

TEST_P(FinishGame, SavesOnlyAStrictlyBetterResultAndShowsTheRightBadge) {
    const ClearCase c = GetParam();
    StageSession s(1);
    if (c.storedBest > 0) {
        s.session.store().setInt("scrd1", c.storedBest);
        // The check value must go in with the points. A best without a matching one does not block
        // a new best, so the 9999 case would wrongly count as new.
        s.session.store().setInt("scrc1", GameDataManager::checkValue(1, c.storedBest));
    }
    openDoor(s);
    const auto events = s.eventsOf([&] { s.tap(kDoor.x, kDoor.y); });
    GameSceneDefault& b = s.stage();
    // The clear time: elapsed x 100, truncated.
    EXPECT_EQ(b.clearTime, static_cast<int>(b.elapsedTime * 100.0f));
    // Each hundredth of a second costs one point, so a clear time of 50 gives 9950. That beats a
    // stored 9000 but not 9999.
    EXPECT_EQ(b.score, GameDataManager::getStagePoint(b.clearTime));
    const int expectedBest = c.newBest ? b.score : c.storedBest;
    // This reads the store after the clear, so a worse result must leave the old best in place.
    EXPECT_EQ(b.getGameScore(1), expectedBest);
    bool saved = false;
    // rfind with position 0 matches only at the start of the event, so the points that follow the
    // key do not matter.
    for (const auto& e : events) saved = saved || e.rfind("save scrd1", 0) == 0;
    EXPECT_EQ(saved, c.newBest);
    EXPECT_TRUE(StageSession::has(events, "sound se_clear"));

    // Find the badge among the panel's pictures by texture name.
    bool highscore = false, bestscore = false;
    std::vector<std::string> labels;
    for (const auto& child : b.children()) {
        // A sprite may have no texture, so that is checked before its name is read.
        if (auto* sp = dynamic_cast<engine::Sprite*>(child.get()); sp && sp->texture()) {
            highscore = highscore || sp->texture()->name() == "highscore.png";
            bestscore = bestscore || sp->texture()->name() == "bestscore.png";
        }
        // Z-order 21 picks out the result panel's labels among all of the stage's children. They
        // are collected in child order, and the comparison below depends on that order.
        if (auto* l = dynamic_cast<engine::Label*>(child.get()); l && child->zOrder() == 21) labels.push_back(l->getString());
    }
    EXPECT_EQ(highscore, c.newBest);
    EXPECT_EQ(bestscore, !c.newBest);
    // Points, clear time and, without a new best, the stored best (not this clear's points).
    std::vector<std::string> want = {std::to_string(b.score), GameSceneDefault::getTimeString(b.clearTime)};
    if (!c.newBest) want.push_back(std::to_string(c.storedBest));
    EXPECT_EQ(labels, want);
    EXPECT_FALSE(b.hudMenu->isVisible());
    EXPECT_FALSE(s.node(GameSceneDefault::kTagGoal)->isVisible());
}

// Stage 1 cleared as the helper plays it takes about 0.5 s: 9950 points or so.
INSTANTIATE_TEST_SUITE_P(Clears, FinishGame,
                         testing::Values(ClearCase{0, true, "first clear"}, ClearCase{9000, true, "better"},
                                         ClearCase{9999, false, "worse"}));

// A best has to be strictly better to replace the stored one, so equal points must log best=old
// and not best=new.
TEST(FinishGame, AnEqualResultIsNotANewBest) {
    // Play once to learn the exact points, then again on the same store.
    headless::SessionOptions opts;
    StageSession first(1, opts);
    openDoor(first);
    first.tap(kDoor.x, kDoor.y);
    const int points = first.stage().score;
    StageSession second(1, opts);
    // The points are seeded before the second clear, together with their check value, so that the
    // clear meets a verified best equal to its own result.
    second.session.store().setInt("scrd1", points);
    second.session.store().setInt("scrc1", GameDataManager::checkValue(1, points));
    openDoor(second);
    const auto events = second.eventsOf([&] { second.tap(kDoor.x, kDoor.y); });
    // If the two runs differed by even one hundredth, the second would be better or worse and the
    // equal case would go untested, so the test stops here.
    ASSERT_EQ(second.stage().score, points) << "the replays should be frame-exact";
    EXPECT_TRUE(StageSession::has(events, "clear stage=1 time=" + std::to_string(second.stage().clearTime) +
                                              " points=" + std::to_string(points) + " rank=3 best=old"));
}

// Two games at once (two sessions here; two windows of the game alike): each
// scene plays, saves and logs through the services it was made with, never
// through whichever director was made last.
TEST(Services, EachSceneReachesTheGameItWasMadeFor) {
    // Held by pointer so that it can be destroyed before second. Plain locals would be destroyed
    // in reverse order, second first.
    auto first = std::make_unique<StageSession>(1);
    StageSession second(1);
    const size_t secondFrom = second.session.log().size();
    openDoor(*first);
    const auto events = first->eventsOf([&] { first->tap(kDoor.x, kDoor.y); });
    EXPECT_TRUE(StageSession::has(events, "sound se_clear"));
    EXPECT_EQ(first->session.store().getInt("scrd1", 0), first->stage().score);
    EXPECT_EQ(second.session.store().getInt("scrd1", 0), 0);
    // The idle session must log nothing at all while the other one plays, not even a sound or a
    // save.
    EXPECT_EQ(second.session.eventsSince(secondFrom), std::vector<std::string>{});
    // The first goes first: the engine registers a node's touches with the
    // director made last, and the first's result panel was made after the second.
    first.reset();
}

TEST(ResultPanel, TimelineAdsAtPoint6AndButtonsTakeTapsAtOnce) {
    StageSession s(1);
    openDoor(s);
    s.tap(kDoor.x, kDoor.y);
    // The next button answers although it is still transparent.
    const auto events = s.eventsOf([&] { s.tap(160, 177); });
    EXPECT_TRUE(StageSession::has(events, "host hideAstAd"));
    EXPECT_TRUE(StageSession::has(events, "fade 1 GameScene2"));

    // A new session is needed because the tap on next has already sent the first one to stage 2.
    StageSession t(1);
    openDoor(t);
    t.tap(kDoor.x, kDoor.y);
    // The ad is due 0.6 s after the clear, which is 36 frames; 40 leaves a small margin.
    const auto timeline = t.eventsOf([&] { t.session.frames(40); });
    EXPECT_TRUE(StageSession::has(timeline, "host showAstAd"));
}

TEST(ResultPanel, TimeStringAndShareTexts) {
    struct Case {
        // Hundredths of a second: 6123 is 61.23 s, shown as 01:01.23. Minutes are padded to two
        // digits but not cut, so 600000 gives 100 minutes.
        int centis;
        const char* text;
    } cases[] = {{6123, "01:01.23"}, {59, "00:00.59"}, {0, "00:00.00"}, {600000, "100:00.00"}};
    for (const Case& c : cases) EXPECT_EQ(GameSceneDefault::getTimeString(c.centis), c.text);

    StageSession en(1);
    // The fields are set by hand, so the expected texts do not depend on how a stage was played.
    // The English text leaves out the clear time and the Japanese one shows it, 521 as 00:05.21.
    en.stage().score = 9479;
    en.stage().clearTime = 521;
    en.stage().stageNumber = 3;
    EXPECT_EQ(en.stage().getShareMSG(), "Reverin3 Score: 9479");
    StageSession ja(1, {.language = "ja"});
    ja.stage().score = 9479;
    ja.stage().clearTime = 521;
    ja.stage().stageNumber = 3;
    EXPECT_EQ(ja.stage().getShareMSG(), "Reverin3から00:05.21で脱出！Score 9479 脱出ゲーム");
    // The host must receive the same text that getShareMSG builds, in quotes, and no other event
    // may be logged.
    const auto shared = ja.eventsOf([&] { ja.stage().shareAll(nullptr); });
    EXPECT_EQ(shared, (std::vector<std::string>{"host shareAction \"Reverin3から00:05.21で脱出！Score 9479 脱出ゲーム\""}));
}

TEST(ResultPanel, OtherGamesOnlyOnJapaneseDevices) {
    for (const char* lang : {"en", "ja"}) {
        SCOPED_TRACE(lang);
        StageSession s(1, {.language = lang});
        openDoor(s);
        s.tap(kDoor.x, kDoor.y);
        // The same spot is tapped in both languages, so the English run shows that nothing there
        // opens the other games.
        const auto events = s.eventsOf([&] { s.tap(238, 97); });  // the other-games button's place
        const bool ja = std::string(lang) == "ja";
        EXPECT_EQ(StageSession::has(events, "host showGameFeat"), ja);
    }
}

// Every way out of a stage, at every moment, stops what loops and lands where it should.
struct ExitCase {
    // how names the control that is used and moment the state the stage is in: play, door or
    // panel. Each case in the list below is one such pair.
    const char* how;
    const char* moment;
    std::vector<std::string> want;  // in this order among the events
};

class LeaveStage : public testing::TestWithParam<ExitCase> {};

TEST_P(LeaveStage, ReachesTheRightSceneAndStopsSounds) {
    const ExitCase& c = GetParam();
    StageSession s(1);
    // Starts a loop by hand, so that there is a sound to stop whichever way the stage is left.
    s.stage().playLoopSound("se_zuu");
    const std::string moment = c.moment;
    // "play" has no branch here: the stage is left as it started, with nothing tapped.
    if (moment == "door") {
        s.tap(kSwitch.x, kSwitch.y);
        s.tap(kDoor.x, kDoor.y);  // the door sequence is running
    } else if (moment == "panel") {
        openDoor(s);
        s.tap(kDoor.x, kDoor.y);
    }
    const auto events = s.eventsOf([&] {
        const std::string how = c.how;
        // Back needs no position. The home and retry buttons sit in the footer at y 543, while the
        // panel's three buttons share y 177.
        if (how == "back") s.session.back();
        else if (how == "home") s.session.tap(25, 543);
        else if (how == "retry") s.session.tap(295, 543);
        else if (how == "panel home") s.session.tap(85, 177);
        else if (how == "panel retry") s.session.tap(235, 177);
        else if (how == "panel next") s.session.tap(160, 177);
        s.session.frames(1);
    });
    // at moves to just past each match, so the wanted events must come in this order, though
    // others may lie between them.
    size_t at = 0;
    for (const std::string& w : c.want) {
        auto it = std::find(events.begin() + static_cast<long>(at), events.end(), w);
        ASSERT_NE(it, events.end()) << c.how << " at " << c.moment << ": missing " << w;
        at = static_cast<size_t>(it - events.begin()) + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveStage,
    testing::Values(
        ExitCase{"back", "play", {"stopsounds", "host hideAstAd", "sound se_switch", "fade 0.2 TitleScene"}},
        ExitCase{"back", "door", {"stopsounds", "host hideAstAd", "sound se_switch", "fade 0.2 TitleScene"}},
        ExitCase{"back", "panel", {"stopsounds", "host hideAstAd", "sound se_switch", "fade 0.2 TitleScene"}},
        ExitCase{"home", "play", {"stopsounds", "host hideAstAd", "sound se_switch", "fade 0.2 TitleScene"}},
        ExitCase{"retry", "door", {"stopsounds", "host hideAstAd", "sound se_switch", "fade 1 GameScene1"}},
        ExitCase{"panel home", "panel", {"stopsounds", "fade 0.2 TitleScene"}},
        ExitCase{"panel retry", "panel", {"stopsounds", "fade 1 GameScene1"}},
        ExitCase{"panel next", "panel", {"host hideAstAd", "sound se_switch", "fade 1 GameScene2"}}),
    [](const testing::TestParamInfo<ExitCase>& i) {
        // Test names may hold only letters, digits and underscores, so the space is replaced:
        // "panel home" at "panel" becomes panel_home_panel.
        std::string n = std::string(i.param.how) + "_" + i.param.moment;
        for (char& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

TEST(StageBase, TheHudHidesWithThePanelSoItsButtonsStopAnswering) {
    StageSession s(1);
    openDoor(s);
    s.tap(kDoor.x, kDoor.y);
    // The same point restarts the stage in the LeaveStage retry case, so a lack of response here
    // comes from the hidden menu and not from a missed button.
    const auto events = s.eventsOf([&] { s.tap(295, 543); });  // where restart was
    EXPECT_FALSE(StageSession::has(events, "fade 1 GameScene1"));
}

TEST(StageBase, BackgroundTimeDoesNotCount) {
    StageSession s(1);
    const float before = s.stage().elapsedTime;
    s.session.background();
    // 600 frames would be ten seconds of play. The clock may gain only the single frame run after
    // the return, 1/60 s.
    s.session.frames(600);  // no frames arrive in the background
    s.session.foreground();
    s.session.frames(1);
    EXPECT_NEAR(s.stage().elapsedTime - before, 1.0f / 60.0f, 1e-4);
}

// --- item bar ----------------------------------------------------------------------

TEST(ItemBar, FillsTheFirstEmptySlotAndIgnoresAFourth) {
    StageSession s(1);
    GameSceneDefault& b = s.stage();
    auto events = s.eventsOf([&] {
        b.addGameItem(5, "item_key.png");
        b.addGameItem(6, "item_box.png");
        b.addGameItem(7, "item_hammer.png");
    });
    // Each add logs the item and its slot, counted from 0, and then plays its sound. With all
    // three slots taken, the fourth add must be silent and log nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"item add 5 0", "sound se_zu", "item add 6 1", "sound se_zu",
                                                "item add 7 2", "sound se_zu"}));
    events = s.eventsOf([&] { b.addGameItem(8, "item_redc.png"); });
    EXPECT_TRUE(events.empty());
    // The slot keeps none.png's frame whatever is swapped in.
    EXPECT_EQ(s.node(101)->contentSize(), (engine::Size{60, 60}));
}

TEST(ItemBar, SelectDeselectMoveAndUse) {
    StageSession s(1);
    GameSceneDefault& b = s.stage();
    b.addGameItem(5, "item_key.png");
    b.addGameItem(6, "item_box.png");
    // The steps run on one stage in this order, each starting from the selection the step before
    // left behind. A selected value of -1 means no item is selected.
    struct Step {
        const char* what;
        engine::Vec2 tap;
        int selected;
        bool cursor;
        std::vector<std::string> events;
    } steps[] = {
        {"select slot 0", {135, 94}, 5, true, {"sound se_switch", "item select 5"}},
        {"again deselects", {135, 94}, -1, false, {"sound se_switch", "item deselect"}},
        {"select slot 0", {135, 94}, 5, true, {"sound se_switch", "item select 5"}},
        {"slot 1 moves the cursor", {201, 94}, 6, true, {"sound se_switch", "item select 6"}},
        {"the empty slot does nothing", {267, 94}, 6, true, {}},
        {"the gap between slots is no slot", {168, 94}, 6, true, {}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        const auto events = s.eventsOf([&] { b.checkTouchAddedGameItem(st.tap); });
        // An empty list means that not even the button sound plays. The gap case taps x 168,
        // halfway between slots centred at 135 and 201; at 60 wide they end at 165 and begin at
        // 171.
        EXPECT_EQ(events, st.events);
        EXPECT_EQ(b.selectedItem, st.selected);
        EXPECT_EQ(b.itemCursor->isVisible(), st.cursor);
    }
    // The last two taps hit no item, so the cursor must still be on slot 1, where the box is.
    EXPECT_EQ(b.itemCursor->position(), (engine::Vec2{201, 94}));

    // Using an item that is not held changes nothing, not even the selection.
    EXPECT_TRUE(s.eventsOf([&] { b.deleteGameItem(9); }).empty());
    // Item 9 was never added, so the box stays selected and no use is logged.
    EXPECT_EQ(b.selectedItem, 6);
    // Using the key clears the selection though the box was selected; the key stays, dimmed.
    EXPECT_EQ(s.eventsOf([&] { b.deleteGameItem(5); }), (std::vector<std::string>{"item use 5 0"}));
    EXPECT_EQ(b.selectedItem, -1);
    EXPECT_FALSE(b.itemCursor->isVisible());
    // Slot 0 has tag 101. Its picture is left at opacity 50 of 255 as the mark of a used item.
    EXPECT_EQ(s.node(101)->opacity(), 50);
    // A dimmed slot is empty: tapping it does nothing; the next item goes there.
    EXPECT_TRUE(s.eventsOf([&] { b.checkTouchAddedGameItem({135, 94}); }).empty());
    b.addGameItem(7, "item_hammer.png");
    // The hammer takes the used slot 0 although slot 2 has been empty all along, because the
    // search starts at the first slot. The picture must also return to full opacity.
    EXPECT_EQ(b.itemSlots.at(0), 7);
    EXPECT_EQ(s.node(101)->opacity(), 255);
}

}  // namespace
