// The hint panel's behaviour both programs share (HintController), driven
// through fakes of what a program hands it: the stage that plays, what it is
// told, and where the steps and pictures come from; and the page's fetching
// of those files, offline and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FingerInput.h"
#include "HintController.h"
#include "HintFiles.h"
#include "Hints.h"
#include "Overlay.h"
#include "TempDir.h"
#include "engine/Director.h"

#ifndef VELMORA_DEFAULT_ASSETS
// The fallback is a relative path, so without a definition from the build the tests must be run
// from the folder that holds assets.
#define VELMORA_DEFAULT_ASSETS "assets"
#endif

namespace {

using frontend::HintChange;
using frontend::HintController;
using frontend::Hints;

// The cells are separated by tabs: stage, step, picture, English, Japanese and, if there is one, a
// picture for Japanese. Both lines belong to stage 1, so with this book every other stage has no
// step.
constexpr const char* kTwoSteps = "1\t1\tstage01_1.png\tTap the switch.\tスイッチ。\tstage01_1_ja.png\n"
                                  "1\t2\tstage01_2.png\tTap the door.\tドア。\n";

// Stands in for the place the steps and pictures come from and counts what is asked of it, so a
// test can tell a second read from a remembered result.
struct FakeFiles final : frontend::HintFiles {
    // An empty optional means that the steps are not at hand. A test may fill it later to play a
    // file that arrives while the panel is open.
    std::optional<std::string> steps;
    std::vector<std::string> picturesAsked;
    int stepsAsked = 0;
    std::optional<std::string> stepsText() override {
        ++stepsAsked;
        return steps;
    }
    const engine::Texture* picture(const std::string& file) override {
        picturesAsked.push_back(file);
        return nullptr;  // never at hand: the panel shows its grey box
    }
};

// Plays both sides of the program: it answers which stage is playing, and it turns each change it
// is told of into a short text that can be compared in order.
struct FakeProgram final : frontend::HintProgram {
    int stage = 0;
    const void* scene = nullptr;
    std::vector<std::string> told;  // "shown 1/2", "closed", "closed by stage", "moved"
    // The answer has two parts: the stage number is returned and the scene goes out through the
    // reference. Stage 0 stands for no stage playing.
    int playingStage(const void*& s) override {
        s = scene;
        return stage;
    }
    void hintChanged(const Hints& h, HintChange change) override {
        switch (change) {
        case HintChange::Shown:
            // stepIndex counts from zero, so one is added. A panel opened without steps has index
            // 0 and count 0 and is told as "shown 1/0".
            told.push_back("shown " + std::to_string(h.stepIndex() + 1) + "/" + std::to_string(h.stepCount()));
            break;
        case HintChange::Closed: told.push_back("closed"); break;
        case HintChange::ClosedByStage: told.push_back("closed by stage"); break;
        case HintChange::Moved: told.push_back("moved"); break;
        }
    }
    // Hands over the list and leaves an empty one, so each check sees just the changes since the
    // last take. Tests also call it to drop what their setup caused.
    std::vector<std::string> take() { return std::exchange(told, {}); }
};

// The members are declared in the order they need each other: the overlay takes the director, and
// the controller takes the overlay, the files, the program and the log. Moving hints further up
// would hand it references to members not yet built.
struct Fixture {
    engine::Director director{VELMORA_DEFAULT_ASSETS};
    frontend::Overlay overlay{director};
    FakeFiles files;
    FakeProgram program;
    std::ostringstream log;
    HintController hints{overlay, files, program, log};
    // Just the addresses of these two are used. They tell one scene from another, as a retry does
    // when it plays the same stage in a new scene.
    int sceneA = 0, sceneB = 0;

    explicit Fixture(std::optional<std::string> steps = kTwoSteps) {
        // The frame is exactly twice the design size in both directions (640/320 and 1136/568), so
        // nothing is stretched. The points in these tests are design points, not pixels.
        director.setFrameSize({640, 1136});
        director.setDesignResolution({320, 568});
        files.steps = std::move(steps);
    }
    const Hints& h() { return overlay.hints(); }
    // Both values must be in place before followStage, which asks the program for them. Setting
    // them without this call leaves the controller on the old stage, as one test does on purpose.
    void play(int stage, const void* scene) {
        program.stage = stage;
        program.scene = scene;
        hints.followStage();
    }
    // A point inside the panel where it first opens and outside its close box, so a press here is
    // taken as one on the panel.
    engine::Vec2 onPanel() const { return {160, 300}; }
};

TEST(HintController, FollowsTheStageAndTellsEveryChange) {
    Fixture f;
    f.hints.press();
    EXPECT_TRUE(f.program.take().empty()) << "the title: no button, nothing shown";
    f.play(1, &f.sceneA);
    // With two steps the presses make a round of three: first step, second step, closed. The
    // fourth press opens the panel at the first step again.
    for (int i = 0; i < 4; ++i) f.hints.press();
    EXPECT_EQ(f.program.take(), (std::vector<std::string>{"shown 1/2", "shown 2/2", "closed", "shown 1/2"}));
    f.play(1, &f.sceneA);
    EXPECT_TRUE(f.h().isOpen()) << "the same scene keeps its step";
    f.play(1, &f.sceneB);
    EXPECT_FALSE(f.h().isOpen()) << "a retry starts closed";
    EXPECT_EQ(f.program.take(), std::vector<std::string>{"closed by stage"});
    f.play(1, &f.sceneB);
    f.play(0, nullptr);
    EXPECT_TRUE(f.program.take().empty()) << "a closed panel has nothing to close";
    EXPECT_FALSE(f.h().showsButton()) << "the result panel and the title have no button";
    // A press after the stage changed follows it first: the old step is not stepped on.
    f.play(1, &f.sceneA);
    f.hints.press();
    // The program is changed without telling the controller, so the next press has to notice it.
    // The panel of stage 1 is closed first, and then stage 2, which has no steps, opens as "1/0"
    // instead of stage 1 going on to its second step.
    f.program.stage = 2;
    f.program.scene = &f.sceneB;
    f.hints.press();
    EXPECT_EQ(f.program.take(), (std::vector<std::string>{"shown 1/2", "closed by stage", "shown 1/0"}));
}

// What a press going down at a point lands on: the overlay's presses reach
// no stage, everything else is the game's.
TEST(HintController, PressesOnTheButtonTheCloseBoxAndThePanelAreTheOverlays) {
    struct Case {
        const char* what;
        int stage;
        bool open;
        engine::Vec2 at;
        bool claimed;
        std::vector<std::string> told;
        bool openAfter;
    } cases[] = {
        {"the button", 1, false, {46, 20}, true, {"shown 1/2"}, true},
        {"the button, open", 1, true, {46, 20}, true, {"shown 2/2"}, true},
        {"the close box", 1, true, {300, 416}, true, {"closed"}, false},
        {"the panel", 1, true, {160, 300}, true, {"shown 2/2"}, true},
        {"the room under a closed panel", 1, false, {160, 300}, false, {}, false},
        {"where the close box is, closed", 1, false, {300, 416}, false, {}, false},
        {"the room beside the panel", 1, true, {20, 450}, false, {}, true},
        {"the button's corner on the title", 0, false, {46, 20}, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.play(c.stage, &f.sceneA);
        if (c.open) f.hints.press();
        // Opening the panel has itself told "shown 1/2". That is dropped here, so the list
        // compared below holds what the claim alone caused.
        f.program.take();
        // The claim must come before the two checks after it, because without the touch layout it
        // carries out the press at once rather than at the lift.
        EXPECT_EQ(f.hints.claim(c.at), c.claimed);
        EXPECT_EQ(f.program.take(), c.told);
        EXPECT_EQ(f.h().isOpen(), c.openAfter);
    }
}

// On a touch screen a finger on the panel holds it: it drags the panel off
// what the step asks to be touched, and only a lift where it went down shows
// the next step.
TEST(HintController, AFingerOnThePanelDragsItOrTapsTheNextStep) {
    using Drag = HintController::Drag;
    Fixture f;
    // This is what makes a press on the panel wait for its lift. In the table above, without it,
    // the same point shows the next step as soon as it is claimed.
    f.overlay.hints().setTouchLayout(true);
    f.play(1, &f.sceneA);
    f.hints.press();
    f.program.take();
    const engine::Vec2 at = f.onPanel();

    ASSERT_TRUE(f.hints.claim(at, 7));
    EXPECT_TRUE(f.program.take().empty()) << "held, not yet pressed";
    // A move of 3 points still counts as holding still and one of 20, further down, as a drag, so
    // the limit lies between them.
    EXPECT_EQ(f.hints.fingerMoved(7, at.y + 3, 568), Drag::Held) << "a tremble is no drag";
    EXPECT_EQ(f.hints.fingerMoved(8, at.y + 30, 568), Drag::NotHeld) << "another finger";
    // The lift of a finger that holds nothing is not taken and does not let go of the panel:
    // finger 7 can still finish its tap on the next line.
    EXPECT_FALSE(f.hints.fingerLifted(8, true));
    EXPECT_TRUE(f.hints.fingerLifted(7, true));
    EXPECT_EQ(f.program.take(), std::vector<std::string>{"shown 2/2"}) << "a tap: the next step";

    // The place is kept from before the drag, because the distance below is measured from it.
    const engine::Rect before = f.h().panel();
    ASSERT_TRUE(f.hints.claim(at, 7));
    EXPECT_EQ(f.hints.fingerMoved(7, at.y + 20, 568), Drag::Dragged);
    EXPECT_EQ(f.hints.fingerMoved(7, at.y + 22, 568), Drag::Dragged) << "once dragging, every move drags";
    // The panel has moved 22 points and not 20 + 22 = 42: each move is measured from where the
    // finger went down, not added to the one before. The part of the way that had not yet counted
    // as a drag is not lost either.
    EXPECT_FLOAT_EQ(f.h().panel().minY(), before.minY() + 22);
    EXPECT_TRUE(f.hints.fingerLifted(7, true));
    EXPECT_EQ(f.program.take(), std::vector<std::string>{"moved"}) << "a drag shows no step";
    EXPECT_EQ(f.h().stepIndex(), 1);
    EXPECT_FALSE(f.hints.fingerLifted(7, true)) << "the lift was the panel's once";

    // The panel now sits 22 points higher, and the same point still lies on it.
    ASSERT_TRUE(f.hints.claim(f.onPanel(), 3));
    // The false marks a touch that was cancelled. The lift still belongs to the panel, so it must
    // not reach the game, but the step stays as it is.
    EXPECT_TRUE(f.hints.fingerLifted(3, false));
    EXPECT_EQ(f.program.take(), std::vector<std::string>{"moved"}) << "a cancelled touch is no tap";

    // The second and last step is showing, so a press on the button closes the panel. The finger
    // is not held afterwards, and so its lift is not taken on the line after next.
    EXPECT_TRUE(f.hints.claim({46, 20}, 4));
    EXPECT_EQ(f.program.take(), std::vector<std::string>{"closed"}) << "the button acts as the finger lands";
    EXPECT_FALSE(f.hints.fingerLifted(4, true));
}

// The steps file missing, still on its way or failed, and a stage it has
// nothing for: the panel opens all the same and says which it is.
TEST(HintController, APanelWithoutItsStepsSaysWhy) {
    Fixture f(std::nullopt);
    f.play(1, &f.sceneA);
    f.hints.press();
    EXPECT_EQ(f.h().current(), nullptr);
    EXPECT_EQ(f.h().gap(), Hints::Gap::NoBook);
    EXPECT_EQ(f.program.take(), std::vector<std::string>{"shown 1/0"});

    f.files.steps = kTwoSteps;  // it came (the page fetched it)
    // No press is needed: following the stage asks for the steps again as long as there are none,
    // and fills the panel that is already open.
    f.hints.followStage();
    ASSERT_NE(f.h().current(), nullptr) << "the open panel shows the stage's first step";
    EXPECT_EQ(f.h().current()->en, "Tap the switch.");
    EXPECT_EQ(f.h().gap(), Hints::Gap::None);
    // The count is taken once the steps are there. From then on following the stage must not ask
    // for the file again.
    const int asked = f.files.stepsAsked;
    f.hints.followStage();
    EXPECT_EQ(f.files.stepsAsked, asked) << "read once";

    f.play(7, &f.sceneB);
    f.hints.press();
    // The book is there but has nothing for stage 7, which is a different gap from having no book.
    // Neither of the two writes to the log.
    EXPECT_EQ(f.h().gap(), Hints::Gap::NoStep);
    EXPECT_TRUE(f.log.str().empty()) << f.log.str();

    // The first line has three cells and is counted as skipped; the comment is not counted.
    // Nothing remains, so the log gets two lines: one for the skipped line and one for the file
    // without a step.
    Fixture broken(std::string("1\t1\tstage01_1.png\n# only a comment\n"));
    broken.play(1, &broken.sceneA);
    broken.hints.press();
    EXPECT_EQ(broken.h().gap(), Hints::Gap::NoBook) << "a file with no step is no book";
    EXPECT_EQ(broken.log.str(), "velmora: 1 line(s) of walkthrough/steps.txt are no hint step and were skipped\n"
                                "velmora: the hints' steps file holds no step\n");

    // The two say different things, in both languages, and the panel draws the one that holds.
    for (const char* lang : {"en", "ja"}) {
        const frontend::FrontendTexts& t = frontend::FrontendTexts::of(lang);
        EXPECT_STRNE(t.hintUnread, t.hintNone) << lang;
        // Counts characters rather than bytes and leaves out spaces, which draw nothing. The
        // result is signed because the difference taken below may be negative.
        auto glyphs = [](const char* s) {
            const std::vector<uint32_t> cs = frontend::decodeUtf8(s);
            return static_cast<long>(cs.size() - std::count(cs.begin(), cs.end(), U' '));
        };
        auto drawn = [&](Fixture& fx) {
            fx.overlay.setTexts(t);
            engine::DrawList out;
            fx.overlay.build(out, {}, nullptr, 100);
            return static_cast<long>(out.quads.size());
        };
        // The two panels differ just in their gap: one has no book, the other has a book without
        // steps for stage 7. All else they draw cancels out, so if one text has four more visible
        // characters than the other, its panel must draw four more quads.
        Fixture none(std::nullopt), other;
        none.play(1, &none.sceneA);
        none.hints.press();
        other.play(7, &other.sceneA);
        other.hints.press();
        EXPECT_EQ(drawn(none) - drawn(other), glyphs(t.hintUnread) - glyphs(t.hintNone)) << lang;
    }
}

TEST(HintController, PicturesComeFromWhatTheProgramHandsIn) {
    for (const char* lang : {"en", "ja"}) {
        Fixture f;
        f.overlay.setTexts(frontend::FrontendTexts::of(lang));
        f.play(1, &f.sceneA);
        f.hints.press();
        engine::DrawList out;
        // Building the overlay is what makes the panel ask for its picture. The list then shows
        // which file the language chose, and that it was asked for once.
        f.overlay.build(out, {}, nullptr, 100);
        EXPECT_EQ(f.files.picturesAsked,
                  std::vector<std::string>{std::string(lang) == "ja" ? "stage01_1_ja.png" : "stage01_1.png"});
        EXPECT_FALSE(out.quads.empty()) << "a picture not at hand leaves its box, not a hole";
    }
}

// The desktop's files: the asset folder as it stands.
TEST(AssetHintFiles, ReadsTheFolderAndSaysOnceWhenTheStepsAreMissing) {
    engine::Director director(VELMORA_DEFAULT_ASSETS);
    std::ostringstream log;
    frontend::AssetHintFiles files(director.textures(), log);
    const std::optional<std::string> steps = files.stepsText();
    ASSERT_TRUE(steps);
    // Getting some text is not enough: it must also parse into steps for the first stage.
    EXPECT_FALSE(frontend::HintBook::parse(*steps).stage(1).empty());
    EXPECT_NE(files.picture("stage01_1.png"), nullptr);
    EXPECT_EQ(files.picture("stage99_1.png"), nullptr) << "a missing picture is none, not the placeholder";
    EXPECT_TRUE(log.str().empty()) << log.str();

    testfiles::TempDir empty("asset-hints-");
    engine::Director bare(empty.path.string());
    frontend::AssetHintFiles none(bare.textures(), log);
    // The steps are asked for twice on purpose, while the log, still empty up to here, must hold
    // the message once.
    EXPECT_FALSE(none.stepsText());
    EXPECT_FALSE(none.stepsText());
    EXPECT_EQ(log.str(), "velmora: no hint steps at " + empty.path.string() +
                             "/walkthrough/steps.txt; the hint panel says they could not be read\n");
}

// The page's files: fetched the first time each is wanted. Offline, or with
// the server gone, each failure is said once and the file asked for again
// only when it is wanted FetchedHintFiles::kRetrySeconds later; once it came
// it is read from the folder and never fetched again.
TEST(FetchedHintFiles, AsksOnceAtATimeSaysAFailureOnceAndAsksAgainLater) {
    // Stands for the folder the fetched files end up in. Its counters show whether anything was
    // read from there before the file had arrived.
    FakeFiles folder;
    folder.steps = kTwoSteps;
    std::vector<std::string> fetched;
    double now = 10;
    std::ostringstream log;
    // The fetch only records the name. The test itself plays the network by calling arrived or
    // failed, and it moves the clock by changing now, which the second function reads by
    // reference.
    frontend::FetchedHintFiles files(folder, [&](const std::string& name) { fetched.push_back(name); },
                                     [&] { return now; }, log);
    // Fetching uses the path below the assets, while picture() is given the bare file name.
    // arrived and failed must be told the path.
    const std::string steps = frontend::HintBook::kFile, picture = "walkthrough/img/stage01_1.png";

    // The first call starts the fetch and has nothing to give yet. Calls while it is under way
    // return nothing and start no second one.
    EXPECT_FALSE(files.stepsText());
    EXPECT_FALSE(files.stepsText()) << "on its way";
    EXPECT_EQ(files.picture("stage01_1.png"), nullptr);
    EXPECT_EQ(fetched, (std::vector<std::string>{steps, picture})) << "each asked for once";
    EXPECT_EQ(folder.stepsAsked, 0) << "nothing read before it came";

    files.failed(steps, 0);
    now += 1;
    EXPECT_FALSE(files.stepsText());
    EXPECT_EQ(fetched.size(), 2u) << "not again at once";
    // Together with the second added above, this is longer than the wait since the failure, so the
    // next call starts a new fetch.
    now += frontend::FetchedHintFiles::kRetrySeconds;
    EXPECT_FALSE(files.stepsText());
    EXPECT_EQ(fetched.back(), steps) << "asked again a while later";
    ASSERT_EQ(fetched.size(), 3u);
    // A second failure of the same file adds no line, even with another status: the log compared
    // below still holds the first one alone.
    files.failed(steps, 503);
    EXPECT_EQ(log.str(), "velmora: walkthrough/steps.txt could not be fetched (HTTP 0); asked again later\n")
        << "said once a file";

    // This time exactly kRetrySeconds have passed since the failure, and that is enough for a new
    // fetch.
    now += frontend::FetchedHintFiles::kRetrySeconds;
    EXPECT_FALSE(files.stepsText());
    ASSERT_EQ(fetched.size(), 4u);
    files.arrived(steps);
    EXPECT_EQ(files.stepsText(), std::optional<std::string>(kTwoSteps)) << "back online: read from the folder";
    EXPECT_EQ(fetched.size(), 4u);

    // The picture's fetch, begun near the start of the test, is still under way here. Its failure
    // is logged although the steps have already had theirs, so what has been said is kept for each
    // file.
    files.failed(picture, 404);
    EXPECT_NE(log.str().find("walkthrough/img/stage01_1.png could not be fetched (HTTP 404)"), std::string::npos)
        << "each file's failure is its own";
    // An arrival counts even after a failure. The folder is then asked for the bare name, and just
    // once: the earlier call, before the file came, had not reached it.
    files.arrived(picture);
    files.picture("stage01_1.png");
    EXPECT_EQ(folder.picturesAsked, std::vector<std::string>{"stage01_1.png"});
}

TEST(ClaimedPresses, AClaimedPressesLiftIsTheOverlaysOnceAndButtonsAreNotFingers) {
    using Kind = frontend::ClaimedPresses::Kind;
    // A claim is the pair of kind and number, so a button and a finger may share a number without
    // being mixed up.
    frontend::ClaimedPresses claims;
    claims.claim(Kind::Button, 1);
    claims.claim(Kind::Finger, 7);
    EXPECT_TRUE(claims.holds(Kind::Button, 1));
    EXPECT_FALSE(claims.holds(Kind::Finger, 1)) << "finger 1 is not mouse button 1";
    // Releasing what was never claimed reports false and leaves the other claims as they are.
    EXPECT_FALSE(claims.release(Kind::Button, 3));
    EXPECT_TRUE(claims.release(Kind::Button, 1));
    EXPECT_FALSE(claims.release(Kind::Button, 1)) << "the next press of that button is the game's";
    EXPECT_TRUE(claims.holds(Kind::Finger, 7));
}

}  // namespace
