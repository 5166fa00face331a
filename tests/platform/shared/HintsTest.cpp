// The in-game hints (the steps file, the step a press shows, where a press
// lands, text wrapping) and the number keys' tilt, played on the real stages.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "DeviceTilt.h"
#include "Hints.h"
#include "Overlay.h"
#include "SolutionScripts.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "platform/headless/Replay.h"
#include "platform/headless/Session.h"

#ifndef VELMORA_DEFAULT_ASSETS
// Some tests here check the asset files themselves, so this folder must hold the current steps,
// pictures and overlay font, not just a part of them.
#define VELMORA_DEFAULT_ASSETS "assets"
#endif

namespace {

using frontend::HintBook;
using frontend::Hints;

TEST(HintBook, ReadsStepsInOrderAndSkipsWhatIsNoStep) {
    // Starts at a value that no count can have, so a parse that never writes it cannot pass.
    int skipped = -1;
    const HintBook book = HintBook::parse(
        "# a comment\n"
        "1\t1\tstage01_1.png\tTap the switch.\tスイッチをタップ。\n"
        "1\t2\tstage01_2.png\tThe door.\tドア。\r\n"
        "1\t3\tstage01_3.png\tTilt.\t傾け。\tstage01_3_ja.png\n"   // its Japanese picture
        "2\t1\tstage02_1.png\tTilt.\t傾け。\t../ja.png\n"           // nor is this
        "\n"
        "1\t5\tstage01_5.png\tout of order\tx\n"        // a gap: damaged
        "2\t1\t../../etc/passwd.png\tescape\tx\n"        // not a plain picture name
        "2\t1\tstage02_1.png\tonly four cells\n"
        "51\t1\tstage51_1.png\tno such stage\tx\n"
        "x\t1\tstage01_1.png\tnot a number\tx\n"
        "3\t1\tstage03_1.png\t\tempty English\n"
        "4\t1\tstage04_1.png\tTab\tin the end\textra\n"  // a sixth cell that is no picture
        "5\t1\tstage05_1.png\tone\ttwo\tpic.png\tseventh\n",
        &skipped);
    // Nine lines are damaged: the Japanese picture with a path, the gap before step 5, the picture
    // with a path, the four cells, stage 51, the stage that is no number, the empty English, the
    // sixth cell that is no picture, and the seven cells. Comments and blank lines are not
    // counted.
    EXPECT_EQ(skipped, 9);
    // Step 5 is left out because step 4 is missing, so the steps of a stage run without gaps.
    ASSERT_EQ(book.stage(1).size(), 3u);
    EXPECT_EQ(book.stage(1)[0].picture, "stage01_1.png");
    EXPECT_EQ(book.stage(1)[0].pictureFor(true), "stage01_1.png") << "no picture for Japanese: the one picture";
    EXPECT_EQ(book.stage(1)[2].pictureFor(false), "stage01_3.png");
    EXPECT_EQ(book.stage(1)[2].pictureFor(true), "stage01_3_ja.png");
    EXPECT_EQ(book.stage(1)[0].ja, "スイッチをタップ。");
    EXPECT_EQ(book.stage(1)[1].ja, "ドア。") << "a CR before the newline is not part of the text";
    // Three lines were meant for stage 2 and each is damaged, so it has no steps rather than half
    // of one. Asking for stage 0, which is no stage, also gives an empty list.
    EXPECT_TRUE(book.stage(2).empty());
    EXPECT_TRUE(book.stage(0).empty());
    EXPECT_TRUE(HintBook::parse("").empty());
}

TEST(Hints, EachPressShowsTheNextStepThenCloses) {
    Hints h;
    // The book may be set before any stage is playing; the stage set later picks its steps from
    // it.
    h.setBook(HintBook::parse("1\t1\ta.png\tone\tx\n1\t2\tb.png\ttwo\ty\n"));
    h.press();
    EXPECT_FALSE(h.isOpen()) << "no stage playing: nothing to show";
    int sceneA = 0, sceneB = 0;
    h.setStage(1, &sceneA);
    EXPECT_TRUE(h.showsButton());
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        h.press();
        seen += h.current() ? h.current()->en : "-";
        seen += ",";
    }
    // The dash is the third press, which closes the panel so that there is no current step. The
    // fourth starts again at the first.
    EXPECT_EQ(seen, "one,two,-,one,");
    h.setStage(1, &sceneA);
    EXPECT_TRUE(h.isOpen()) << "the same scene keeps its hint";
    h.setStage(1, &sceneB);
    EXPECT_FALSE(h.isOpen()) << "a retry starts closed";
    // Opens the panel again, so that leaving the stage on the next line has something to close.
    h.press();
    h.setStage(0, nullptr);
    EXPECT_FALSE(h.isOpen());
    EXPECT_FALSE(h.showsButton()) << "the result panel and other scenes have no button";

    // A stage the file has nothing for: the panel opens (saying so) and closes.
    h.setStage(7, &sceneA);
    // Without steps the round is shorter: one press opens the panel and the next closes it.
    // current() is null while it is open, so whoever draws it must check.
    h.press();
    EXPECT_TRUE(h.isOpen());
    EXPECT_EQ(h.current(), nullptr);
    h.press();
    EXPECT_FALSE(h.isOpen());
}

TEST(Hints, PressesLandOnTheButtonThePanelOrTheGame) {
    // No book is set: where a press lands depends on the layout and on whether the panel is open,
    // not on the steps.
    Hints h;
    int scene = 0;
    // The button starts at (8, 6) and is 76 by 28, so it ends at (84, 34). Both corners count as
    // inside, and x = 85 is the first whole point outside.
    struct Case {
        engine::Vec2 p;
        bool open;
        Hints::Hit want;
    } cases[] = {
        {{46, 20}, false, Hints::Hit::Button},  {{8, 6}, false, Hints::Hit::Button},
        {{84, 34}, false, Hints::Hit::Button},  {{85, 20}, false, Hints::Hit::None},
        {{160, 300}, false, Hints::Hit::None},  {{160, 300}, true, Hints::Hit::Panel},
        {{300, 416}, true, Hints::Hit::Close},  {{300, 416}, false, Hints::Hit::None},
        {{20, 450}, true, Hints::Hit::None},    {{135, 94}, true, Hints::Hit::None},
    };
    for (const Case& c : cases) {
        h.setStage(1, &scene);
        // All cases share one scene, and the same scene keeps its panel, so a panel left open by
        // the case before has to be closed here.
        h.close();
        if (c.open) h.press();
        EXPECT_EQ(h.hit(c.p), c.want) << c.p.x << "," << c.p.y << (c.open ? " open" : " closed");
    }
    h.setStage(0, nullptr);
    EXPECT_EQ(h.hit({46, 20}), Hints::Hit::None) << "no stage: the corner is the game's";
    // The spot hint_spot_check.py proves free on every stage.
    EXPECT_EQ(Hints::buttonRect(), (engine::Rect{{8, 6}, {76, 28}}));
}

TEST(Hints, TheShownPanelLeavesTheHomeAndRetryButtonsAndTheFooterFree) {
    // Heights grow upwards from the bottom of the screen, so the lower edge is compared with the
    // footer and the upper one with the buttons above.
    const engine::Rect panel = Hints::panelRect();
    EXPECT_GE(panel.minY(), 140) << "the footer and item bar";
    EXPECT_LT(panel.maxY(), 435) << "the home and retry buttons of the short screen";
    EXPECT_TRUE(panel.contains({Hints::closeRect().minX(), Hints::closeRect().minY()}));
}

// A touch screen's button and × are a finger's size (44 CSS pixels on a
// 390-pixel-wide phone: 36.1 design points), and the dragged panel takes its
// × and its presses with it, never over the button nor off the screen.
TEST(Hints, TheTouchLayoutIsAFingersSizeAndThePanelIsDraggedWithItsClose) {
    Hints h;
    h.setBook(HintBook::parse("1\t1\ta.png\tTap.\tタップ。\n"));
    int scene = 0;
    h.setStage(1, &scene);
    EXPECT_EQ(h.button(), Hints::buttonRect()) << "the desktop's layout is untouched";
    EXPECT_EQ(h.closeBox(), Hints::closeRect());
    h.setTouchLayout(true);
    // One design point is about 1.22 CSS pixels here. The desktop's button, 28 points high, would
    // come to about 34 pixels and fall short of 44, which is why the touch layout has sizes of its
    // own.
    const float cssPerPoint = 390.0f / 320.0f;
    for (const engine::Rect& r : {h.button(), h.closeBox()}) {
        EXPECT_GE(r.size.width * cssPerPoint, 44) << r.minX() << "," << r.minY();
        EXPECT_GE(r.size.height * cssPerPoint, 44) << r.minX() << "," << r.minY();
    }
    EXPECT_TRUE(h.button().contains({46, 20})) << "the desktop button's middle still presses it";
    h.press();
    // The place before the drag is kept, to check further down that the spot the panel has left
    // goes back to the room.
    const engine::Rect home = h.panel();
    EXPECT_TRUE(home.contains({h.closeBox().minX(), h.closeBox().minY()}));
    // The distance is far longer than the screen, so what is checked is where the panel is
    // stopped, not how far it was asked to go. The second number is the height of the screen.
    h.dragPanel(-1000, 568);
    EXPECT_GT(h.panel().minY(), h.button().maxY()) << "never over the button";
    EXPECT_EQ(h.hit({160, home.maxY() - 10}), Hints::Hit::None) << "where it was is the room's again";
    EXPECT_EQ(h.hit({h.closeBox().minX() + 10, h.closeBox().minY() + 10}), Hints::Hit::Close) << "the × went with it";
    h.dragPanel(1000, 568);
    EXPECT_LE(h.panel().maxY(), 568) << "never off the tall screen";
    // The limit is worked out anew from the height given with each drag. The panel, resting at the
    // top of the tall screen, comes down to fit the short one although the drag points upwards.
    h.dragPanel(1000, 480);
    EXPECT_LE(h.panel().maxY(), 480) << "nor off the short one";
}

// On a touch screen a step says nothing of keys or a mouse.
TEST(HintText, TouchWordsLeaveOutTheKeyboardAndTheMouse) {
    // A remark in brackets goes together with its brackets and, in English, the space before them,
    // while a sentence about keys or a mouse goes whole. The point in "1.6 seconds" must not end
    // such a sentence, or the rest of it would be left standing before "Then wait."
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"Tilt it right. Keyboard: number key 6, or hold the → key for about 1.6 seconds. Then wait.",
         "Tilt it right. Then wait."},
        {"Lay the phone flat again (keyboard: number key 5 or 0). Tap the door.", "Lay the phone flat again. Tap the door."},
        {"Hold the switch with another finger. With a mouse: press the switch with the right button, which "
         "leaves a finger down, then click the button.",
         "Hold the switch with another finger."},
        {"Hold that panel with a finger (mouse: the right button leaves a finger down) and tilt.",
         "Hold that panel with a finger and tilt."},
        {"右側を下げます。キーボードでは数字キー6、または→キーを1.6秒ほど押し続けます。", "右側を下げます。"},
        {"水平に戻し（キーボードでは数字キー5か0）、ドアをタップします。", "水平に戻し、ドアをタップします。"},
        {"押さえたまま（マウスでは右ボタンで指を置きます）傾けます。マウスでは、右クリックします。", "押さえたまま傾けます。"},
        {"Nothing of keys here.", "Nothing of keys here."},
    };
    for (const Case& c : cases) EXPECT_EQ(frontend::touchWords(c.text), c.want) << c.text;
}

TEST(HintText, WrapsAtSpacesAndBetweenJapaneseCharacters) {
    // Every character counts as one unit wide, so the widths in the table are numbers of
    // characters. Counting bytes would be wrong for the Japanese, where these characters take
    // three bytes each.
    auto count = [](std::string_view s) { return static_cast<float>(engine::decodeUtf8(s).size()); };
    // At width 12 "Tap the" would grow to 14 with the next word, so the line breaks there; a word
    // longer than the width stays whole. In the third case "して開けます" would fit its 6, but the
    // closing "。" would then start a line, so "す" moves down with it. An opening bracket at a
    // line's end moves down in the same way.
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> want;
    } cases[] = {
        {"Tap the switch to the right.", 12, {"Tap the", "switch to", "the right."}},
        {"averyveryverylongword fits", 5, {"averyveryverylongword", "fits"}},
        {"ドアをタップして開けます。", 6, {"ドアをタップ", "して開けま", "す。"}},
        {"スマホを（右側を下）に傾け、", 7, {"スマホを（右側", "を下）に傾け、"}},
        {"水平に戻し（キーは5）", 6, {"水平に戻し", "（キーは5）"}},
        {"「開く」を押す", 4, {"「開く」", "を押す"}},
        {"", 10, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(frontend::wrapText(c.text, c.width, count), c.want) << c.text;
}

// The committed steps file is the solutions' #> lines, and the overlay font
// holds every character of them.
TEST(HintBook, TheCommittedStepsAreEveryStagesAndTheFontHasTheirCharacters) {
    engine::Director director(VELMORA_DEFAULT_ASSETS);
    std::string text, fnt, error;
    ASSERT_TRUE(director.textures().readText(HintBook::kFile, text)) << "rerun tools/make_walkthrough.py";
    int skipped = 0;
    const HintBook book = HintBook::parse(text, &skipped);
    // The parser passes over damaged lines without failing, so the committed file must be checked
    // to have none.
    EXPECT_EQ(skipped, 0);
    ASSERT_TRUE(director.textures().readText("overlay/overlay.fnt", fnt));
    engine::BitmapFont font;
    ASSERT_TRUE(engine::parseBitmapFont(fnt, font, error)) << error;
    for (int stage = 1; stage <= 50; ++stage) {
        const std::optional<std::string> script = solutions::textOf(stage);
        ASSERT_TRUE(script);
        size_t enLines = 0;
        // The search goes on one character after the last find; starting at the find itself would
        // return it again without end.
        for (size_t at = script->find("#> en:"); at != std::string::npos; at = script->find("#> en:", at + 1))
            ++enLines;
        // The solution script is the source of the steps, so the number of its English lines tells
        // how many steps the stage must have.
        ASSERT_EQ(book.stage(stage).size(), enLines) << "stage " << stage << ": rerun tools/make_walkthrough.py";
        for (const frontend::HintStep& s : book.stage(stage)) {
            // Both languages are looked up, because a missing Japanese picture would not show in
            // English. The lookup can return a placeholder, so that is asked for directly.
            for (bool japanese : {false, true})
                EXPECT_FALSE(director.textures().get(HintBook::kPictures + s.pictureFor(japanese))->isPlaceholder())
                    << s.pictureFor(japanese);
            // The Japanese and the English text are drawn with the same font, so it needs the
            // characters of both.
            for (const std::string* t : {&s.en, &s.ja})
                for (uint32_t c : engine::decodeUtf8(*t))
                    EXPECT_TRUE(font.glyphs.count(c))
                        << "stage " << stage << ": U+" << std::hex << c << " (rerun tools/gen_overlay_font.py)";
        }
    }
}

// However narrow the panel, no Japanese step wraps into a line that starts
// with a closing mark or ends with an opening one.
TEST(HintText, NoCommittedJapaneseLineStartsWithAClosingMarkOrEndsWithAnOpeningOne) {
    engine::Director director(VELMORA_DEFAULT_ASSETS);
    std::string text;
    ASSERT_TRUE(director.textures().readText(HintBook::kFile, text));
    const HintBook book = HintBook::parse(text);
    const std::u32string closing = U"、。，．）」』】！？：ー…", opening = U"（「『【";
    auto count = [](std::string_view s) { return static_cast<float>(engine::decodeUtf8(s).size()); };
    // Without steps the loops below would have nothing to check and the test would pass, so an
    // empty book has to fail here.
    ASSERT_FALSE(book.stage(1).empty());
    for (int stage = 1; stage <= 50; ++stage)
        for (const frontend::HintStep& s : book.stage(stage)) {
            // Trying each width moves the line breaks through the whole text, so nearly every mark
            // comes to lie at an edge at one width or another. It starts at 3, which leaves room
            // for a character with marks around it.
            for (float width = 3; width <= 40; ++width)
                for (const std::string& line : frontend::wrapText(s.ja, width, count)) {
                    const std::vector<uint32_t> cps = engine::decodeUtf8(line);
                    // Comes before the checks because front() and back() must not be called on an
                    // empty line. It also rules out blank lines in the wrapped text.
                    ASSERT_FALSE(cps.empty());
                    EXPECT_EQ(closing.find(static_cast<char32_t>(cps.front())), std::u32string::npos)
                        << "stage " << stage << ", " << width << " wide: " << line;
                    EXPECT_EQ(opening.find(static_cast<char32_t>(cps.back())), std::u32string::npos)
                        << "stage " << stage << ", " << width << " wide: " << line;
                }
        }
}

// Every stage that reads the accelerometer, its solution played with each
// tilt replaced by what the desktop's tilt reads when aimed the same way: the
// number key, and a Ctrl or middle drag held far past its end (the largest
// reading it gives). Either alone plays them all (face down stays the F key's).
TEST(DesktopTilt, EveryTiltStageClearsByKeysAndByADragToItsEnd) {
    using Aim = engine::Acceleration (*)(double x, double y);
    // The ways are plain function pointers, which works because the functions below capture
    // nothing. Each one gets the sideways parts of a reading from the script and returns what the
    // desktop's tilt reads when aimed there.
    const struct Way {
        const char* name;
        Aim aim;
    } ways[] = {
        {"number key",
         [](double x, double y) {
             // Keeps just the direction of each axis, and up to 0.2 either way counts as level. A
             // reading of 0.5 and -0.1 becomes (1, 0), the key for the right edge.
             auto way = [](double v) { return v > 0.2 ? 1 : v < -0.2 ? -1 : 0; };
             frontend::DeviceTilt t;
             t.tiltTowards(way(x), way(y));
             return t.gravity();
         }},
        {"drag to its end",
         [](double x, double y) {
             frontend::DeviceTilt t;
             // Both parts are multiplied alike, so the drag keeps the direction of the reading. A
             // level reading gives a drag of zero and leaves the phone level.
             t.tiltByDrag(x * 1000, y * 1000);
             t.tiltByDrag(x * 1000, y * 1000);  // the mouse goes on: the tilt does not
             return t.gravity();
         }},
    };
    for (const Way& way : ways)
        for (int stage : {6, 14, 16, 23, 25, 28, 41, 48}) {
            SCOPED_TRACE(std::string(way.name) + ", stage " + std::to_string(stage));
            const std::optional<std::string> script = solutions::textOf(stage);
            ASSERT_TRUE(script);
            std::istringstream in(*script);
            std::string line, rewritten;
            int tilts = 0;
            while (std::getline(in, line)) {
                double x, y, z;
                // Just the lines with three numbers and a z below 0.5 are replaced. The other
                // commands, and the readings with the phone face down, stay as the script has
                // them.
                if (std::sscanf(line.c_str(), "accel %lf %lf %lf", &x, &y, &z) == 3 && z < 0.5) {
                    const engine::Acceleration g = way.aim(x, y);
                    char buf[128];
                    // Seventeen digits are enough for a double to read back as exactly the same
                    // value, so the stage gets the very reading that the tilt gave.
                    std::snprintf(buf, sizeof buf, "accel %.17g %.17g %.17g", g.x, g.y, g.z);
                    line = buf;
                    ++tilts;
                }
                rewritten += line + "\n";
            }
            // If no line had been replaced, the stage would clear by the original solution and say
            // nothing about the keys or the drag.
            EXPECT_GT(tilts, 0);
            std::vector<headless::Command> commands;
            std::string error;
            ASSERT_TRUE(headless::parseScript(rewritten, commands, error)) << error;
            headless::Session session;
            // The stage has to be running before the script is played, as its commands act on the
            // session as it stands.
            session.launchStage(stage);
            ASSERT_TRUE(headless::runScript(session, commands, "", error)) << error;
            bool cleared = false;
            // The space after the number belongs to the search: without it stage=6 would also be
            // found at the start of a longer number.
            for (const std::string& l : session.log())
                cleared = cleared || l.find(" clear stage=" + std::to_string(stage) + " ") != std::string::npos;
            EXPECT_TRUE(cleared) << rewritten;
        }
}

TEST(NumberPadTilt, KeysReadTheirEdgeOrCornerAtOnce) {
    // The reading along an axis is the sine of the lean, and std::sin wants radians, hence the
    // division by 180 and the factor of pi.
    const double s = std::sin(frontend::DeviceTilt::kKeyDegrees / 180 * M_PI);
    // A corner key leans as far as an edge key, but the reading is shared by both axes: each gets
    // s divided by the root of 2, and together they are again as long as s.
    struct Case {
        int dx, dy;
        double x, y;
    } cases[] = {
        {1, 0, s, 0}, {-1, 0, -s, 0}, {0, 1, 0, s}, {0, -1, 0, -s},
        {1, 1, s / std::sqrt(2.0), s / std::sqrt(2.0)}, {-1, -1, -s / std::sqrt(2.0), -s / std::sqrt(2.0)},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        frontend::DeviceTilt t;
        // Each case starts face down, so the check on z below shows that the key itself turned the
        // phone over.
        t.toggleFaceDown();
        t.tiltTowards(c.dx, c.dy);
        const engine::Acceleration g = t.gravity();
        EXPECT_NEAR(g.x, c.x, 1e-12) << c.dx << "," << c.dy;
        EXPECT_NEAR(g.y, c.y, 1e-12) << c.dx << "," << c.dy;
        EXPECT_LT(g.z, 0) << "a key lays the phone face up";
        // The three parts together must have length 1, as the reading of a phone at rest is
        // gravity alone.
        EXPECT_NEAR(g.x * g.x + g.y * g.y + g.z * g.z, 1, 1e-12);
    }
    // Every edge threshold of the stages (strictly under 1 g, over 0.95 for the fastest slide).
    EXPECT_GT(s, 0.95);
    EXPECT_LT(s, 0.99);
    EXPECT_GT(s / std::sqrt(2.0), 0.5) << "a corner still rolls stage 25's balls";

}

TEST(DesktopTilt, ADragKeepsItsDirectionAndStopsShortOfTheEdge) {
    frontend::DeviceTilt t;
    // Half a g is the sine of 30 degrees, so a drag of 30 tilts by 30 degrees: one degree for each
    // unit.
    t.tiltByDrag(30, 0);
    EXPECT_NEAR(t.gravity().x, 0.5, 1e-12) << "a drag to the right lowers the right edge";
    const double end = std::sin(frontend::DeviceTilt::kDragMaxDegrees / 180 * M_PI);
    // A slanted drag shares the limit between the axes by direction. For -300 and 400 the length
    // is 500, so the reading is -0.6 and 0.8 times the value at the end.
    const struct Case {
        double dx, dy;
        bool faceDown;
    } cases[] = {
        {500, 0, false}, {-500, 0, false}, {0, 500, false}, {0, -500, false},
        {500, 500, false}, {-300, 400, false}, {500, -500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + (c.faceDown ? " face down" : ""));
        frontend::DeviceTilt d;
        if (c.faceDown) d.toggleFaceDown();
        // The drag comes in two halves to show that drags add up. The first half is already past
        // the end in each case, so the second must change neither the angle nor the direction.
        d.tiltByDrag(c.dx / 2, c.dy / 2);
        d.tiltByDrag(c.dx / 2, c.dy / 2);
        const engine::Acceleration g = d.gravity();
        // With the phone face down the sideways reading changes its sign while the one along y
        // keeps it, so the factor is applied to x alone.
        const double len = std::hypot(c.dx, c.dy), side = c.faceDown ? -1 : 1;
        EXPECT_NEAR(g.x, side * end * c.dx / len, 1e-9);
        EXPECT_NEAR(g.y, end * c.dy / len, 1e-9);
        EXPECT_LT(std::fabs(g.x), 1.0);
        EXPECT_LT(std::fabs(g.y), 1.0);
        EXPECT_EQ(d.isFaceDown(), c.faceDown);
    }
    // Back the way it came: level again, and past the arrow keys' half turn a drag brings it in.
    t.tiltByDrag(-30, 0);
    EXPECT_NEAR(t.gravity().z, -1, 1e-9);
    // At 150 degrees the sine is 0.5, yet the reading expected after a drag of zero is that of the
    // limit. The angle itself is brought back into range, and the phone is face up again.
    t.setAngles(150, 0);
    t.tiltByDrag(0, 0);
    EXPECT_NEAR(t.gravity().x, end, 1e-9);
    EXPECT_LT(t.gravity().z, 0);
}

}  // namespace
