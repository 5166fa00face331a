// The loading scene, the title, the stage select and the ending, driven headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Navigation.h"
#include "common/LaunchSettings.h"
#include "data/GameDataManager.h"
#include "engine/Label.h"
#include "platform/headless/Session.h"
#include "scenes/EndingScene.h"
#include "scenes/SelectStageScene.h"
#include "scenes/TitleScene.h"
#include "tests/GameScores.h"

namespace {

using velmora::GameDataManager;
using velmora::SelectStageScene;

// Gives the running scene's main layer as the type asked for, or null when another kind of scene
// is running. A scene must already be running, because the pointer to it is followed unchecked.
template <class T>
T* layerOf(headless::Session& s) {
    return dynamic_cast<T*>(s.director().runningScene()->mainLayer());
}

// Notes the log's length, runs the steps and returns only what they added, so events from
// launching or from earlier steps don't matter. A tap's effects count only if they are logged
// before fn returns, which is why callers step their frames inside it.
std::vector<std::string> eventsOf(headless::Session& s, const std::function<void()>& fn) {
    const size_t from = s.log().size();
    fn();
    return s.eventsSince(from);
}

TEST(Launch, LoadingThenTitleAfter21Seconds) {
    headless::Session s;
    s.launch();
    EXPECT_EQ(s.eventsSince(0), (std::vector<std::string>{"host startAd", "scene StartScene"}));
    // At 60 frames a second this stops just short of the handover. The four frames that follow
    // reach 2.13 s, so the change of scene has to fall between the two, with the command logged
    // ahead of the scene.
    s.frames(124);  // 2.07 s
    EXPECT_EQ(s.runningSceneName(), "StartScene");
    const auto handover = eventsOf(s, [&] { s.frames(4); });
    EXPECT_EQ(handover, (std::vector<std::string>{"command showCampaign", "scene TitleScene"}));
}

TEST(Launch, TheBarFillsFromTheLeftAndBothPartsFadeBy19Seconds) {
    headless::Session s;
    s.launch();
    auto* layer = s.director().runningScene()->mainLayer();
    engine::Node* frame = nullptr;
    engine::Node* bar = nullptr;
    // The two parts are told apart by drawing order alone, so giving them other z orders breaks
    // this search; the assertion below then stops the test before a null is followed.
    for (const auto& c : layer->children()) {
        if (c->zOrder() == 2) frame = c.get();
        if (c->zOrder() == 3) bar = c.get();
    }
    ASSERT_TRUE(frame && bar);
    s.frames(48);  // 0.8 s
    // Half the scale at 0.8 s, give or take about one frame of growth. The position is checked at
    // the same moment because filling must change the scale and leave the bar where it stands.
    EXPECT_NEAR(bar->scaleX(), 0.5, 0.02);
    EXPECT_EQ(bar->position(), (engine::Vec2{83, 271}));
    s.frames(67);  // 1.92 s
    EXPECT_EQ(bar->opacity(), 0);
    EXPECT_EQ(frame->opacity(), 0);
}

// A session that is already at the title when the test body begins: 130 frames are 2.17 s, just
// past the handover from the loading scene.
struct TitleSession : headless::Session {
    explicit TitleSession(headless::SessionOptions o = {}) : headless::Session(o) {
        launch();
        frames(130);
    }
};

// Each edge is tried on the boundary and a hundredth beyond it, with the other coordinate well
// inside. The zone is 82 < x <= 228 and 138 < y <= 378, so a point at x = 82 is out and one at x =
// 228 is in.
TEST(Title, StartZoneIsStrictLowInclusiveHigh) {
    struct Case {
        engine::Vec2 p;
        bool starts;
    } cases[] = {{{82, 200}, false}, {{82.01f, 200}, true}, {{228, 200}, true},  {{228.01f, 200}, false},
                 {{150, 138}, false}, {{150, 138.01f}, true}, {{150, 378}, true}, {{150, 378.01f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p);
        EXPECT_EQ(velmora::TitleScene::inStartZone(c.p), c.starts);
    }
}

TEST(Title, ATapInTheStartZoneFadesToTheStageSelect) {
    TitleSession s;
    // This point is within the zone's height but left of its low x edge, so the tap must leave the
    // log untouched.
    const auto outside = eventsOf(s, [&] { s.tap(40, 300); s.frames(1); });
    EXPECT_TRUE(outside.empty());
    const auto inside = eventsOf(s, [&] { s.tap(150, 250); s.frames(1); });
    EXPECT_EQ(inside, (std::vector<std::string>{"sound se_kacha", "fade 0.2 SelectStageScene", "command hideCampaign"}));
    // The fade lasts 0.2 s, or 12 frames. With the frame already stepped above, 14 have passed
    // when the scene is checked.
    s.frames(13);
    EXPECT_EQ(s.runningSceneName(), "SelectStageScene");
}

TEST(Title, TheBackKeyOnlyAsksTheHostEveryTime) {
    TitleSession s;
    // Pressed three times because the title must neither leave nor use up the key: each press
    // gives the same single command.
    for (int i = 0; i < 3; ++i) {
        const auto events = eventsOf(s, [&] { s.back(); s.frames(1); });
        EXPECT_EQ(events, (std::vector<std::string>{"command ExitAd"}));
    }
    EXPECT_EQ(s.runningSceneName(), "TitleScene");
}

TEST(Title, ButtonsByLanguageAndScreen) {
    struct Case {
        const char* lang;
        int height;
        size_t buttons;
        float shareY;
    } cases[] = {{"en", 1136, 1, 467}, {"en", 960, 1, 390}, {"ja", 1136, 3, 467}, {"ja", 960, 3, 390}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.height));
        TitleSession s({.language = c.lang, .screenHeight = c.height});
        engine::Menu* menu = nullptr;
        // The layer's menu is found by type. Its first child must be the share button, whose
        // height depends on the screen and not on the language.
        for (const auto& ch : s.director().runningScene()->mainLayer()->children())
            if (auto* m = dynamic_cast<engine::Menu*>(ch.get())) menu = m;
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->children().size(), c.buttons);
        EXPECT_EQ(menu->children()[0]->position().y, c.shareY);
        const auto shared = eventsOf(s, [&] { s.tap(160, c.shareY + 20); s.frames(1); });
        EXPECT_EQ(shared, (std::vector<std::string>{"host shareAction null"}));
        if (c.buttons == 3) {
            const auto wt = eventsOf(s, [&] { s.tap(80, 90); s.frames(1); });
            ASSERT_EQ(wt.size(), 1u);
            // Only the start of the address is compared, since the rest depends on where the game
            // is installed. Finding the prefix at index 0 is the test for "starts with".
            EXPECT_EQ(wt[0].rfind("host launchUrl \"file://", 0), 0u) << wt[0];
            const auto other = eventsOf(s, [&] { s.tap(240, 90); s.frames(1); });
            EXPECT_EQ(other, (std::vector<std::string>{"host showGameFeat"}));
        }
    }
}

// The title opens the shipped pages in the device's language.
TEST(Title, TheWalkthroughPageShipsWithTheGame) {
    for (const char* language : {"en", "ja"}) {
        headless::SessionOptions options;
        options.language = language;
        headless::Session s(options);
        s.launch();
        const std::string url = velmora::walkthroughUrl(velmora::gameServices(s.director()));
        ASSERT_EQ(url.rfind("file://", 0), 0u);
        EXPECT_NE(url.find(std::string("/walkthrough/") + language + "/index.html"), std::string::npos) << url;
        EXPECT_TRUE(std::filesystem::exists(url.substr(7))) << url;
    }
}

// An install path with a space, '#' or '%' still names the shipped page: the
// address is percent-encoded (letters beyond ASCII are kept, as an IRI).
TEST(Title, TheWalkthroughAddressIsPercentEncoded) {
    // Slashes stay as they are because they separate the folders. A bare '#' would start a
    // fragment and a bare '%' an escape, so they become %23 and %25.
    EXPECT_EQ(velmora::fileUrl("/opt/my games/#1/50%/h\xc3\xa9/index.html"),
              "file:///opt/my%20games/%231/50%25/h\xc3\xa9/index.html");
    // Left bare, the question mark would end the path and start a query.
    EXPECT_EQ(velmora::fileUrl("/a?b=c&d/index.html"), "file:///a%3Fb%3Dc%26d/index.html");
}

// --- stage select ---------------------------------------------------------------------

struct SelectCase {
    const char* why;
    int cleared;     // stages 1..cleared saved with three stars
    // Counted in stages before the page, not in pages: 20 means that slot 0 shows stage 21.
    int pageStart;   // stored page
    int firstOpenDark;  // the first slot shown dark, 20 if none
    bool next, prev;
};

class StageSelect : public testing::TestWithParam<SelectCase> {};

// Progress and the stored page are written before the scene is built, and then all twenty slots
// are compared with what the row predicts. A slot's button, label and star must agree on whether
// it is open.
TEST_P(StageSelect, PagesButtonsAndStars) {
    const SelectCase c = GetParam();
    headless::Session s;
    s.launch();
    for (int st = 1; st <= c.cleared; ++st) testgame::Scores(s.director()).saveGameScore(st, 9990);
    s.store().setInt("pageStartNum", c.pageStart);
    s.director().runWithScene(SelectStageScene::scene(velmora::gameServices(s.director())));
    auto* select = layerOf<SelectStageScene>(s);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->pageStartNum, c.pageStart);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        // Slots count from 0 and stages from 1, so slot 4 of the page starting at 20 is stage 25.
        // The button tags also start at 1, while label and star tags are offsets from their own
        // base.
        const int stage = c.pageStart + k + 1;
        auto* button = select->stageMenu->getChildByTag<engine::MenuItem>(k + 1);
        auto* label = select->getChildByTag<engine::Label>(SelectStageScene::kTagLabel0 + k);
        auto* star = select->getChildByTag<engine::Sprite>(SelectStageScene::kTagStar0 + k);
        // Open slots always come first on a page. With twenty stages cleared, the page starting at
        // 20 has only slot 0 open, the next stage to play.
        const bool open = k < c.firstOpenDark;
        EXPECT_EQ(button->isEnabled(), open);
        const engine::Color3 tint = open ? engine::Color3{255, 255, 255} : engine::Color3{30, 30, 30};
        EXPECT_EQ(label->color(), tint);
        EXPECT_EQ(star->color(), tint);
        // The last page starts at 40, so its slots 10 to 19 would be stages 51 to 60. They keep
        // their label, but it holds a single space.
        EXPECT_EQ(label->getString(), stage <= 50 ? std::to_string(stage) : " ");
        EXPECT_EQ(star->isVisible(), stage <= c.cleared);
        if (star->isVisible()) {
            EXPECT_EQ(star->texture()->name(), "star3.png");
        }
    }
    // Next needs an open stage on the following page: twenty cleared opens stage 21 and so lights
    // the button on the first page. Prev depends only on not being on the first page.
    EXPECT_EQ(select->nextButton->isEnabled(), c.next);
    EXPECT_EQ(select->prevButton->isEnabled(), c.prev);
}

// The last row stores page 40 for a player who has cleared nothing. The page is kept as stored
// rather than moved back, every slot on it is dark, and prev still leads away.
INSTANTIATE_TEST_SUITE_P(
    Progress, StageSelect,
    testing::Values(SelectCase{"new player", 0, 0, 1, false, false},
                    SelectCase{"twenty cleared", 20, 0, 20, true, false},
                    SelectCase{"twenty cleared, page 2", 20, 20, 1, false, true},
                    SelectCase{"all cleared, page 2", 50, 20, 20, true, true},
                    SelectCase{"all cleared, page 3", 50, 40, 10, false, true},
                    SelectCase{"a stored page is trusted", 0, 40, 0, false, true}));

TEST(StageSelectFlow, PagingSavesAtOnceAndASecondRunOpensThatPage) {
    const std::string store = testing::TempDir() + "/select-page.db";
    // A file left by an earlier run would bring its own page and scores, so the first session must
    // start without one.
    std::filesystem::remove(store);
    {
        // The inner block ends this session before the second one opens the same file, so the page
        // can only come from what was saved.
        headless::Session s({.storePath = store});
        s.launch();
        // With 25 cleared, the second page holds both an open stage not yet cleared, 26, and a
        // closed one, 27. No stage of the third page is open.
        for (int st = 1; st <= 25; ++st) testgame::Scores(s.director()).saveGameScore(st, 9000);
        s.director().runWithScene(SelectStageScene::scene(velmora::gameServices(s.director())));
        const auto events = eventsOf(s, [&] { s.tap(235, 104); s.frames(1); });  // next page
        EXPECT_EQ(events, (std::vector<std::string>{"sound se_switch", "save pageStartNum 20"}));
        EXPECT_EQ(layerOf<SelectStageScene>(s)->pageStartNum, 20);
        // Stage 26 is the next to play; stage 27 is closed: its button is dark and silent.
        EXPECT_TRUE(eventsOf(s, [&] { s.tap(168 + 27, 330 + 27); s.frames(1); }).empty());
        // The next page button is disabled on the last open page: no sound.
        EXPECT_TRUE(eventsOf(s, [&] { s.tap(235, 104); s.frames(1); }).empty());
    }
    headless::Session again({.storePath = store});
    again.launch();
    again.director().runWithScene(SelectStageScene::scene(velmora::gameServices(again.director())));
    EXPECT_EQ(layerOf<SelectStageScene>(again)->pageStartNum, 20);
    // Stage 21 sits in slot 0 of page 2.
    const auto start = eventsOf(again, [&] { again.tap(55, 417); again.frames(1); });
    ASSERT_FALSE(start.empty());
    // Stages not built yet answer with the button sound alone.
    if (start.size() > 1) {
        EXPECT_EQ(start[1], "fade 1 GameScene21");
    }
    EXPECT_EQ(start[0], "sound se_switch");
}

TEST(StageSelectFlow, HomeAndBackLeaveForTheTitle) {
    // The home button and the back key must give the same events in the same order; a fresh
    // session for each keeps one from affecting the other.
    for (bool useBack : {false, true}) {
        headless::Session s;
        s.launch();
        s.director().runWithScene(SelectStageScene::scene(velmora::gameServices(s.director())));
        const auto events = eventsOf(s, [&] {
            if (useBack) s.back();
            else s.tap(160, 104);
            s.frames(1);
        });
        EXPECT_EQ(events, (std::vector<std::string>{"host hideAstAd", "sound se_switch", "command showCampaign", "fade 0.2 TitleScene"}));
    }
}

// --- ending ----------------------------------------------------------------------------

TEST(Ending, NumbersShareTextAndTallOffsets) {
    struct Case {
        int height;
        float off, buttonY;
    } cases[] = {{1136, 50, 515}, {960, 0, 435}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        headless::Session s({.screenHeight = c.height});
        s.launch();
        // Each score is 10000 less the stage's par time, so the total can be worked out here by
        // the same formula instead of being written down as a number.
        for (int st = 1; st <= 50; ++st) testgame::Scores(s.director()).saveGameScore(st, 10000 - velmora::GameDataManager::parTime(st));
        // Written straight into the store, past the saving code, after the proper score for stage
        // 50. That is why the expected total stops at stage 49 while the stars still come to 50
        // times 3.
        s.store().setInt("scrd50", 9999);  // tampered: counts for stars, not for the total
        s.director().runWithScene(velmora::EndingScene::scene(velmora::gameServices(s.director())));
        auto* ending = layerOf<velmora::EndingScene>(s);
        int expected = 0;
        for (int st = 1; st <= 49; ++st) expected += 10000 - GameDataManager::parTime(st);
        EXPECT_EQ(ending->totalScore, expected);
        EXPECT_EQ(ending->totalStars, 150);
        EXPECT_EQ(ending->maxStars, 150);
        EXPECT_EQ(ending->getShareMSG(), "Total Score: " + std::to_string(expected) + " Star: 150 / 150 ");
        std::vector<std::string> labels;
        for (const auto& ch : ending->children())
            if (auto* l = dynamic_cast<engine::Label*>(ch.get())) {
                labels.push_back(l->getString());
                // Two labels read "150", the stars won and the most possible, so x picks out the
                // one to measure. It sits at y 320 on the tall screen and 270 on the short one.
                if (l->getString() == "150" && l->position().x == 190) {
                    EXPECT_EQ(l->position().y, 270 + c.off);
                }
            }
        // The list follows the order of the layer's children, so adding a label or reordering them
        // changes it.
        EXPECT_EQ(labels, (std::vector<std::string>{std::to_string(expected), "150", "150"}));
        // Tapped twice to show that the button still works after a share and sends the same text
        // again.
        const auto share = eventsOf(s, [&] { s.tap(240, c.buttonY + 20); s.frames(1); s.tap(240, c.buttonY + 20); s.frames(1); });
        const std::string line = "host shareAction \"Total Score: " + std::to_string(expected) + " Star: 150 / 150 \"";
        EXPECT_EQ(share, (std::vector<std::string>{line, line}));
        const auto back = eventsOf(s, [&] { s.back(); s.frames(1); });
        EXPECT_EQ(back, (std::vector<std::string>{"host hideAstAd", "sound se_switch", "command showCampaign", "fade 0.2 TitleScene"}));
    }
}

TEST(Ending, AsksForAnAdvertisementWhenItsFadeEnds) {
    headless::Session s;
    // Asking for stage 51, one past the last, opens the ending directly. The wait has to outlast
    // the scene's fade, because the advertisement is requested only after it.
    s.launchStage(51);
    const auto events = eventsOf(s, [&] { s.wait(1.1); });
    EXPECT_EQ(events, (std::vector<std::string>{"scene EndingScene", "host showAstAd"}));
}

}  // namespace
