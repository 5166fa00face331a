// Scenario tests of stages 31 to 36: the rules that carry each puzzle, played
// headless through the real input queue.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "stages/GameScene32.h"
#include "stages/GameScene33.h"
#include "stages/GameScene34.h"
#include "stages/GameScene35.h"
#include "stages/GameScene36.h"
#include "tests/game/stages/StageFixture.h"

namespace {

using engine::Vec2;
using namespace stagetest;

// --- Stage 31 -------------------------------------------------------------------

struct Tile {
    // Node tag, and the order that decides shared edges: the lower tag takes the tap.
    int tag;
    Vec2 at;
    // Quarter turns clockwise from upright at the start. The rotation is 90 times this value, so 3
    // means 270 degrees and one tap brings the tile back to 0.
    int startQuarter;
};
// Taps to stand upright: (4 - start) % 4, i.e. 3 2 3 1 1 2 1 2 3 0 2.
constexpr Tile kTiles[] = {
    {10, {120, 413}, 1}, {11, {160, 413}, 2}, {12, {200, 413}, 1}, {13, {120, 373}, 3},
    {14, {200, 373}, 3}, {15, {120, 333}, 2}, {16, {200, 333}, 3}, {17, {120, 293}, 2},
    {18, {200, 293}, 1}, {19, {120, 253}, 0}, {20, {200, 253}, 2},
};

// Tile 19 is the one tile that starts upright, so four taps on it show the whole cycle. The last
// value must be exactly 0, not 360.
TEST(Stage31Tiles, EachTapTurnsOneTileAQuarterClockwise) {
    StageSession s(31);
    // The upright tile turns away and needs the full round to come back.
    for (float expected : {90.0f, 180.0f, 270.0f, 0.0f}) {
        const Events e = tapEvents(s, 120, 253);
        EXPECT_EQ(e, (Events{"sound se_switch"})) << joined(e);
        EXPECT_EQ(s.node(19)->rotation(), expected);
    }
    // A shared edge belongs to the lower tag: y 393 lies on tiles 10 and 13.
    s.tap(120, 393);
    // Tile 10 began at one quarter, so a single tap makes 180. Tile 13 must still show its
    // starting three quarters, 270, which proves that one tap on the shared edge did not turn
    // both.
    EXPECT_EQ(s.node(10)->rotation(), 180);
    EXPECT_EQ(s.node(13)->rotation(), 270);
    EXPECT_EQ(s.state(), 0);
}

TEST(Stage31Tiles, NoKnockBeforeSolvingAndTheLastUprightTileSolves) {
    StageSession s(31);
    // The gap between the jambs and the whole door zone stay silent.
    for (Vec2 p : {Vec2{160, 300}, Vec2{160, 221}, Vec2{141, 392}})
        EXPECT_EQ(tapEvents(s, p.x, p.y), Events{}) << p.x << "," << p.y;

    // Index 10 is tag 20, which starts two quarters round. The loop below gives it one tap and
    // leaves it at 270 degrees, so that a single tap remains to solve the stage.
    const Tile& last = kTiles[10];
    // The loop must take each tile by reference: the last tile is recognised by its address, and a
    // copy would never match it.
    for (const Tile& t : kTiles) {
        const int taps = (4 - t.startQuarter) % 4;
        for (int k = 0; k < taps; ++k) {
            if (&t == &last && k == taps - 1) break;
            s.tap(t.at.x, t.at.y);
        }
        if (&t != &last) {
            EXPECT_EQ(s.node(t.tag)->rotation(), 0) << "tile " << t.tag;
        }
    }
    EXPECT_EQ(s.state(), 0);
    EXPECT_TRUE(s.node(20)->isVisible());

    // The solving tap still sounds as an ordinary turn first. The unlock sound has to come after
    // it, hence the ordered check instead of two separate ones.
    const Events solving = tapEvents(s, last.at.x, last.at.y);
    EXPECT_TRUE(followedBy(solving, "sound se_switch", "sound se_kacha")) << joined(solving);
    EXPECT_EQ(s.state(), 1);
    for (const Tile& t : kTiles) EXPECT_FALSE(s.node(t.tag)->isVisible()) << "tile " << t.tag;

    // The hidden tiles no longer turn: a tap on one inside the door zone opens the door.
    const float before = s.node(10)->rotation();
    openAndLeave(s, {120, 373});
    EXPECT_EQ(s.node(10)->rotation(), before);
}

// --- Stage 32 -------------------------------------------------------------------

TEST(Stage32Panels, EachPanelCyclesThroughTheTenDigits) {
    StageSession s(32);
    auto& stage = stageAs<velmora::GameScene32>(s);
    // Ten taps run 1 to 9 and then back to the starting 0, so k % 10 is the expected digit. The
    // stored digit and the picture are checked separately because either could go wrong alone.
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(tapPanel(s, 2, 420), (Events{"sound se_switch"}));
        EXPECT_EQ(stage.panelDigits().digits[2], k % 10);
        EXPECT_EQ(digitOf(s, 2), std::to_string(k % 10));
    }
    // Panel 2 is back at 0 after its full round, so four zeros also show that the taps did not
    // spill over to a neighbouring panel.
    EXPECT_EQ(stage.panelDigits().digits, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"})) << "the door knocks before the code";
}

TEST(Stage32Panels, TheCodeLocksThePanelsAndFreesTheDoor) {
    StageSession s(32);
    auto& stage = stageAs<velmora::GameScene32>(s);
    // The code is 8 0 7 3. Panel 1 already shows its 0 and needs no tap, and panel 3 is left at 2
    // so that one more tap completes the code.
    tapPanel(s, 0, 420, 8);
    tapPanel(s, 2, 420, 7);
    tapPanel(s, 3, 420, 2);
    const Events last = tapPanel(s, 3, 420);
    EXPECT_EQ(last, (Events{"sound se_switch", "sound se_kacha", "state 1"}));
    EXPECT_EQ(s.state(), 1);
    // This must be read before the wait below: the swell is brief, and after 0.3 seconds the scale
    // is expected to be exactly 1 again.
    EXPECT_GT(s.node(11)->scale(), 1.1f) << "the panels swell";
    s.session.wait(0.3);
    EXPECT_EQ(s.node(14)->scale(), 1.0f);

    // A solved panel swallows its tap: nothing changes and nothing reaches the door.
    EXPECT_EQ(tapPanel(s, 0, 420), Events{});
    EXPECT_EQ(stage.panelDigits().digits, (std::array<int, 4>{8, 0, 7, 3}));
    EXPECT_EQ(digitOf(s, 0), "8");
    openAndLeave(s);
}

// --- Stage 33 -------------------------------------------------------------------

constexpr float kBoardX[4] = {55, 125, 195, 265};

TEST(Stage33Boards, RiseInTenthsAndWrapFromNineToNothing) {
    StageSession s(33);
    auto& stage = stageAs<velmora::GameScene33>(s);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(tapEvents(s, kBoardX[1], 252), (Events{"sound se_switch"}));
        // The tenth press takes the board from 9 tenths back to 0.
        const int h = k % 10;
        EXPECT_EQ(stage.boardHeights()[1], h);
        // The product is formed in double and then narrowed, because the comparison is exact.
        // Multiplying by 0.1f could differ in the last bit and fail.
        EXPECT_EQ(s.node(21)->scaleY(), static_cast<float>(h * 0.1)) << "press " << k;
        EXPECT_EQ(s.node(21)->scaleX(), 1.0f);
    }
    EXPECT_EQ(s.node(20)->scaleY(), 0.0f) << "only the pressed button's board moves";
}

TEST(Stage33Boards, TheCompletingPressThudsAndShowsTheDoor) {
    StageSession s(33);
    EXPECT_EQ(tapEvents(s, 160, 300), Events{}) << "no door to knock on yet";
    // These are the heights that solve the stage. Board 2 has to stay at nothing, so its button is
    // not pressed.
    const int presses[4] = {4, 8, 0, 7};
    Events before;
    // Every press but the last one on board 3 is made here, which leaves that board at 6. The
    // variable keeps the events of the latest press, so the check after the loop sees an ordinary
    // press right before the completing one.
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < presses[i]; ++k)
            if (!(i == 3 && k == presses[i] - 1)) before = tapEvents(s, kBoardX[i], 252);
    EXPECT_EQ(before, (Events{"sound se_switch"}));
    EXPECT_FALSE(s.node(2)->isVisible());

    // The completing press replaces the usual switch sound with the thud instead of adding to it.
    EXPECT_EQ(tapEvents(s, kBoardX[3], 252), (Events{"sound se_dosu", "state 1"}));
    EXPECT_EQ(s.state(), 1);
    EXPECT_TRUE(s.node(2)->isVisible());
    // Buttons and pieces are done with.
    EXPECT_EQ(tapEvents(s, kBoardX[3], 252), Events{});
    EXPECT_EQ(s.node(23)->scaleY(), static_cast<float>(7 * 0.1));
    // Before solving, this drag would pull piece 0 down from its home at 380. Now it must stay
    // there.
    dragThrough(s, 0, {50, 385}, {{50, 370}});
    EXPECT_EQ(positionOf(s, 5).y, 380);
    openAndLeave(s);
}

TEST(Stage33Pieces, PullDownAtMostTenAndHoldEveryOtherTouchOff) {
    StageSession s(33);
    // The finger lands 5 points above the piece's home, yet no grab offset is kept: the piece
    // takes the finger's own y, held between 375 and 385. Finger 380 therefore gives 380, and
    // finger 300 gives 375.
    fingerDown(s, 1, 125, 390);  // piece 1, home y 385
    const struct {
        float fingerY, pieceY;
    } moves[] = {{420, 385}, {380, 380}, {375, 375}, {300, 375}, {377.5f, 377.5f}};
    for (const auto& m : moves) {
        fingerMove(s, 1, 125, m.fingerY);
        EXPECT_EQ(positionOf(s, 6).y, m.pieceY) << "finger at " << m.fingerY;
    }
    // Another finger on a button or another piece does nothing while one is held.
    const Events other = s.eventsOf([&] {
        // Finger 2 goes to a button and finger 3 to piece 0, so both kinds of target are tried
        // while finger 1 holds piece 1.
        s.session.down({{2, kBoardX[0], 252}});
        s.session.down({{3, 50, 380}});
        s.session.move({{3, 50, 372}, {2, kBoardX[0], 200}});
        s.session.frames(1);
    });
    EXPECT_EQ(other, Events{});
    EXPECT_EQ(positionOf(s, 5).y, 380);
    EXPECT_EQ(positionOf(s, 6).y, 377.5f);

    // Lifting the other fingers keeps the piece followed; its own lift leaves it where it is.
    s.session.up({{2, kBoardX[0], 200}, {3, 50, 372}});
    s.session.move({{1, 125, 376}});
    s.session.up({{1, 125, 376}});
    s.session.frames(1);
    EXPECT_EQ(positionOf(s, 6).y, 376);
    // Once the holding finger is up, the same button that was ignored above answers again.
    EXPECT_EQ(tapEvents(s, kBoardX[0], 252), (Events{"sound se_switch"}));
}

// --- Stage 34 -------------------------------------------------------------------

using velmora::GameScene34;

// The wall's x is 0 at home and falls as the wall slides left, down to -275.
float wallX(StageSession& s) { return positionOf(s, GameScene34::kTagWall).x; }

TEST(Stage34Wall, MovesOnlyByItsHandleWhichMovesWithIt) {
    const struct {
        const char* why;
        Vec2 grab;
        float moveToX;
        float wallAt;
    } cases[] = {
        {"the handle's left edge is not it", {280, 325}, 200, 0},
        {"just inside its left edge", {280.5f, 325}, 200, -80},  // the grab offset is truncated to 280
        {"its right edge, inclusive", {320, 350}, 100, -220},
        {"its bottom edge is not it", {300, 300}, 100, 0},
        {"the wall outside the handle", {160, 325}, 0, 0},
        {"dragged far left it stops at -275", {300, 325}, -100, -275},
    };
    // The wall's x is the finger's x less the grab offset, stopped at -275. Grabbed at 320 and
    // moved to 100, it stands at -220; grabbed at 300 and moved to -100, it would reach -400 and
    // stops at -275. Each case needs a fresh session because the handle travels with the wall.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StageSession s(34);
        dragThrough(s, 0, c.grab, {{c.moveToX, c.grab.y}});
        EXPECT_EQ(wallX(s), c.wallAt);
        EXPECT_EQ(positionOf(s, GameScene34::kTagWall).y, 233);
        // The closed door keeps its place on the wall, 160 points right of the wall's x, even in
        // the cases where nothing moved.
        EXPECT_EQ(positionOf(s, GameScene34::kTagClosedDoor).x, c.wallAt + 160);
    }
    // Half-way left, the handle is at -100 + 280 .. -100 + 320.
    StageSession s(34);
    // Offset 300 puts the wall at -100. The next grab, at 200, lands on the moved handle, and its
    // offset is again 300 because it is measured from the wall: 200 - (-100). Moving to 150 then
    // gives -150.
    dragThrough(s, 0, {300, 325}, {{200, 325}});
    dragThrough(s, 0, {200, 325}, {{150, 325}});
    EXPECT_EQ(wallX(s), -150);
    // With the wall at -150 the handle covers x above 130 up to 170, so a grab at 175 misses it.
    dragThrough(s, 0, {175, 325}, {{0, 325}});
    EXPECT_EQ(wallX(s), -150) << "grabbed left of the moved handle";
}

TEST(Stage34Wall, MustReachMinus275AndComeBackToExactlyZero) {
    StageSession s(34);
    // Most of the way left and back: still covered.
    dragThrough(s, 0, {300, 325}, {{25.5f, 325}, {320, 325}});
    // Finger 25.5 less offset 300 is -274.5, half a point short of the far end, so coming back
    // home afterwards counts for nothing.
    EXPECT_EQ(s.state(), 0);
    EXPECT_FALSE(s.node(GameScene34::kTagClosedDoor)->isVisible());

    const Events left = s.eventsOf([&] { dragThrough(s, 0, {300, 325}, {{25, 325}}); });
    EXPECT_EQ(left, (Events{"sound se_switch", "state 1"})) << joined(left);
    EXPECT_EQ(wallX(s), -275);
    EXPECT_TRUE(s.node(GameScene34::kTagClosedDoor)->isVisible());
    EXPECT_EQ(positionOf(s, GameScene34::kTagClosedDoor).x, -115);

    // The door zone is silent until the door is in place; the door sprite on the wall knocks.
    EXPECT_EQ(tapEvents(s, 160, 300), Events{});
    dragThrough(s, 0, {25, 325}, {{200, 325}});  // grabbed at offset 300: the wall stands at -100
    EXPECT_EQ(wallX(s), -100);
    // With the wall at -100 the door stands at -100 + 160 = 60, so the knock follows the door and
    // not the usual door zone.
    EXPECT_EQ(tapEvents(s, 60, 300), (Events{"sound se_don"}));

    // Half a point short of its place is not in place.
    dragThrough(s, 0, {200, 325}, {{299.5f, 325}});
    EXPECT_EQ(wallX(s), -0.5f);
    EXPECT_EQ(s.state(), 1);
    // The offset is 299.5 - (-0.5) = 300, so finger 340 would put the wall at 40. It stops at
    // exactly 0, which is what the stage waits for, so overshooting to the right still finishes
    // the move.
    const Events home = s.eventsOf([&] { dragThrough(s, 0, {299.5f, 325}, {{340, 325}}); });
    EXPECT_EQ(home, (Events{"sound se_kacha", "state 2"})) << joined(home);
    EXPECT_EQ(wallX(s), 0);
    EXPECT_EQ(positionOf(s, GameScene34::kTagClosedDoor).x, 160);

    // The wall stays put from now on.
    dragThrough(s, 0, {300, 325}, {{100, 325}});
    EXPECT_EQ(wallX(s), 0);
    openAndLeave(s);
}

// --- Stage 35 -------------------------------------------------------------------

using velmora::GameScene35;

int pictureShown(StageSession& s, int panel) {
    // The pictures lie side by side in one strip, each 30 points wide, so the frame's left edge
    // gives the index: x 90 is picture 3.
    return static_cast<int>(s.sprite(GameScene35::kTagFirstPanel + panel)->frameRect().origin.x / 30);
}

TEST(Stage35Panels, EachPanelStepsThroughEightPictures) {
    StageSession s(35);
    auto& stage = stageAs<GameScene35>(s);
    EXPECT_EQ(s.sprite(10)->frameRect(), (engine::Rect{{0, 0}, {30, 25}}));
    EXPECT_EQ(s.sprite(10)->texture(), stage.panelTexture());
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(tapEvents(s, 178, 354), (Events{"sound se_switch"}));
        EXPECT_EQ(stage.panelPictures()[3], k % 8);
        // A step moves the frame along the strip and leaves the texture alone. The eighth tap
        // wraps from x 210 back to 0.
        EXPECT_EQ(s.sprite(13)->frameRect(), (engine::Rect{{30.0f * (k % 8), 0}, {30, 25}})) << "tap " << k;
        EXPECT_EQ(s.sprite(13)->texture(), stage.panelTexture()) << "the panels share one strip";
    }
}

TEST(Stage35Panels, CellEdgesAtX160AndY373BelongToTheLeftAndLowerCell) {
    // Together the points give the bounds of the cells: x above 125 up to 160 and above 160 up to
    // 195, y above 338 up to 373 and above 373 up to 408. Each upper bound belongs to its cell and
    // each lower bound does not.
    const struct {
        Vec2 p;
        int panel;  // -1: no panel
    } cases[] = {
        {{160, 390}, 0},    {{160.5f, 390}, 1}, {{142, 373}, 2},   {{142, 373.5f}, 0}, {{160, 373}, 2},
        {{125, 390}, -1},   {{125.5f, 390}, 0}, {{195, 390}, 1},   {{195.5f, 390}, -1}, {{142, 338}, -1},
        {{142, 338.5f}, 2}, {{142, 408}, 0},    {{142, 408.5f}, -1},
    };
    // One session serves all the cases, so the taps add up and the expected pictures are carried
    // from case to case. Reordering the cases is harmless, but resetting only one of the two would
    // break the check.
    StageSession s(35);
    std::array<int, 4> expected{};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        const Events e = tapEvents(s, c.p.x, c.p.y);
        if (c.panel >= 0) expected[c.panel] = (expected[c.panel] + 1) % 8;
        EXPECT_EQ(e, c.panel >= 0 ? Events{"sound se_switch"} : Events{}) << "and no knock either";
        // All four panels are compared after each tap, so a tap that turned the wrong cell, or two
        // cells, shows up at once.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pictureShown(s, i), expected[i]) << "panel " << i;
    }
}

TEST(Stage35Panels, TheCombinationFadesTheDoorInOverOneSecond) {
    StageSession s(35);
    // These taps are also the combination, since each panel starts at picture 0. Panel 3 is turned
    // last, so its third tap completes it.
    const int taps[4] = {2, 7, 1, 3};
    const Vec2 at[4] = {{142, 390}, {178, 390}, {142, 354}, {178, 354}};
    Events last;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < taps[i]; ++k) last = tapEvents(s, at[i].x, at[i].y);
    EXPECT_EQ(last, (Events{"sound se_switch", "sound se_kacha", "state 1"})) << joined(last);

    // Within the second, taps on the panels and the door do nothing.
    s.session.frames(50);
    EXPECT_EQ(tapEvents(s, 160, 300), Events{});
    EXPECT_EQ(tapEvents(s, 142, 390), Events{});
    EXPECT_EQ(pictureShown(s, 0), 2);
    // A second is 60 frames here. The 50 above leave the fade running while the taps are tried,
    // and these 10 bring it to its end, where state 2 frees the door.
    s.session.frames(10);
    EXPECT_EQ(s.state(), 2);
    EXPECT_EQ(s.node(GameScene35::kTagClosedDoor)->opacity(), 255);
    EXPECT_EQ(s.node(GameScene35::kTagCabinet)->opacity(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.node(GameScene35::kTagFirstPanel + i)->opacity(), 0);
    openAndLeave(s);
}

// --- Stage 36 -------------------------------------------------------------------

using velmora::GameScene36;

std::array<float, 3> stripXs(StageSession& s) {
    // Top, middle and bottom strip, in the order in which taps stop them.
    return {positionOf(s, 10).x, positionOf(s, 11).x, positionOf(s, 12).x};
}

// Runs frames until the strips jump; returns how many it took.
int framesToNextJump(StageSession& s) {
    const auto before = stripXs(s);
    // The limit is five times the 40 frames between jumps, so -1 means that the strips stand
    // still, not that the wait was too short.
    for (int n = 1; n <= 200; ++n) {
        s.session.frames(1);
        if (stripXs(s) != before) return n;
    }
    return -1;
}

TEST(Stage36Strips, JumpEveryTwoThirdsOfASecondThroughTheirColumns) {
    StageSession s(36);
    EXPECT_EQ(stripXs(s), (std::array<float, 3>{160, 220, 120})) << "moved once when the room was built";
    // This call only lines the test up with a jump. Its frame count is not checked because some of
    // the interval may already have passed; the later counts start right at a jump.
    framesToNextJump(s);
    const std::array<float, 3> expected[] = {{240, 100, 160}, {80, 160, 200}, {160, 220, 120}, {240, 100, 160}};
    EXPECT_EQ(stripXs(s), expected[0]);
    // Each strip has its own cycle of three columns: the top one 160, 240, 80, the middle one 220,
    // 100, 160, the bottom one 120, 160, 200. The last expected row repeats the first and so
    // proves the wrap.
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(framesToNextJump(s), 40) << "jump " << k;
        EXPECT_EQ(stripXs(s), expected[k]);
    }
    for (int tag : {10, 11, 12}) EXPECT_EQ(positionOf(s, tag).y, tag == 10 ? 353 : tag == 11 ? 293 : 233);
}

// Which strips show the clamps of a stopped strip, each on its own strip.
std::array<bool, 3> clamped(StageSession& s) {
    auto& stage = stageAs<GameScene36>(s);
    std::array<bool, 3> out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = stage.stopClamps()[i]->isVisible();
        // The position is checked for hidden clamps too, so each must keep up with its strip while
        // that strip is still jumping. A mismatch fails the test that called this helper.
        EXPECT_EQ(stage.stopClamps()[i]->position().x, positionOf(s, 10 + i).x) << "clamp " << i;
    }
    return out;
}

TEST(Stage36Strips, StopTopFirstAndOnlyTapsAboveTheFooterCount) {
    StageSession s(36);
    auto& stage = stageAs<GameScene36>(s);
    EXPECT_EQ(clamped(s), (std::array<bool, 3>{false, false, false}));
    // y 140 is still the footer and 140.5 is above it, so the bound itself does not count.
    EXPECT_EQ(tapEvents(s, 160, 140), Events{});
    EXPECT_EQ(stage.stopPhase(), 0);

    EXPECT_EQ(tapEvents(s, 300, 140.5f), (Events{"sound se_don"})) << "anywhere above the footer";
    EXPECT_EQ(stage.stopPhase(), 1);
    EXPECT_EQ(clamped(s), (std::array<bool, 3>{true, false, false})) << "at once, not at the next jump";
    framesToNextJump(s);
    EXPECT_EQ(stripXs(s), (std::array<float, 3>{160, 100, 160})) << "the top strip stays";

    EXPECT_EQ(tapEvents(s, 20, 470), (Events{"sound se_don"}));
    framesToNextJump(s);
    EXPECT_EQ(stripXs(s), (std::array<float, 3>{160, 100, 200})) << "then only the bottom strip moves";

    // All stopped, not all in the middle: a knock; the next tap sets them moving, silently.
    EXPECT_EQ(tapEvents(s, 160, 300), (Events{"sound se_don"}));
    // A whole jump interval passes, so a strip that was still moving would have left its column by
    // now.
    s.session.frames(40);
    EXPECT_EQ(stripXs(s), (std::array<float, 3>{160, 100, 200}));
    EXPECT_EQ(clamped(s), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(tapEvents(s, 160, 300), Events{});
    EXPECT_EQ(stage.stopPhase(), 0);
    EXPECT_EQ(clamped(s), (std::array<bool, 3>{false, false, false})) << "all moving again";
    framesToNextJump(s);
    // The strips go on from the columns where they stopped, not from their starting ones: 160 to
    // 240, 100 to 160, and 200 round to 120.
    EXPECT_EQ(stripXs(s), (std::array<float, 3>{240, 160, 120}));
}

TEST(Stage36Strips, AllInTheMiddleMakeTheDoorWholeWithItsNarrowZone) {
    StageSession s(36);
    s.tap(160, 300);  // the top strip, in the middle from the start
    // Two jumps take the middle strip from 220 over 100 to 160, where the next tap stops it. The
    // bottom strip is then at 200 and needs two more jumps, over 120, to reach 160.
    framesToNextJump(s);
    framesToNextJump(s);
    EXPECT_EQ(stripXs(s)[1], 160);
    s.tap(160, 300);
    framesToNextJump(s);
    framesToNextJump(s);
    EXPECT_EQ(stripXs(s), (std::array<float, 3>{160, 160, 160}));
    // The third tap finds all three strips at 160, so it unlocks instead of knocking.
    const Events whole = tapEvents(s, 160, 300);
    EXPECT_EQ(whole, (Events{"sound se_kacha", "state 1"})) << joined(whole);
    for (int tag : {10, 11, 12}) EXPECT_FALSE(s.node(tag)->isVisible());
    EXPECT_EQ(clamped(s), (std::array<bool, 3>{false, false, false})) << "the door is whole, nothing is clamped";
    EXPECT_TRUE(s.node(GameScene36::kTagWholeDoor)->isVisible());
    s.session.wait(0.3);
    EXPECT_EQ(s.node(GameScene36::kTagWholeDoor)->scale(), 1.0f);
    // This runs the full 200 frames without a change, long enough for five jumps.
    EXPECT_EQ(framesToNextJump(s), -1) << "the strips stay still once the door is whole";

    EXPECT_EQ(tapEvents(s, 210, 300), Events{}) << "inside the usual door zone, outside this one";
    // x 200 opens the door while 210 above did nothing, so the right edge of the narrow zone lies
    // between them.
    openAndLeave(s, {200, 400});
}

}  // namespace
