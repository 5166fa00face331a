// The clear: points and stars from the clock, the saved best, and the result
// panel with its timeline.
#include <algorithm>
#include <cstdio>
#include <string>

#include "common/CommonFunction.h"
#include "common/NativeCodeLauncher.h"
#include "data/GameDataManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "stage/GameSceneDefault.h"

namespace velmora {

using engine::Vec2;

namespace {

// Every element starts transparent; this one fades in at once.
template <class T>
T* fadeInNow(T* node) {
    // The node is handed back so that a caller can add, fade and store it in one expression, as
    // resultOverlay is.
    node->runAction(engine::fadeIn(0.3f));
    return node;
}

// After 0.3 s the element slides 5 points down to `rest` while fading in.
void slideIn(engine::Node* node, Vec2 rest, float moveSeconds = 0.2f, float fadeSeconds = 0.3f) {
    // The caller must have placed the node 5 points above `rest`. Move and fade run together after
    // the delay, so by default the move ends at 0.5 s and the fade at 0.6 s.
    node->runAction(engine::sequence(engine::delay(0.3f),
                                     engine::spawn(engine::moveTo(moveSeconds, rest), engine::fadeIn(fadeSeconds))));
}

}  // namespace

// `t` is in hundredths of a second, 6000 to the minute: 7534 gives 1 minute, 75 % 60 = 15 seconds
// and 34, so "01:15.34". Minutes don't wrap into hours.
std::string GameSceneDefault::getTimeString(int t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d.%02d", t / 6000, (t / 100) % 60, t % 100);
    return buf;
}

// Reads score and clearTime, which hold this clear's values only once finishGame has set them.
// snprintf cuts a text too long for the buffer.
std::string GameSceneDefault::getShareMSG() const {
    char buf[256];
    if (CommonFunction::isJapanese()) {
        std::snprintf(buf, sizeof buf, "Reverin%dから%sで脱出！Score %d %s", stageNumber,
                      getTimeString(clearTime).c_str(), score, CommonFunction::shareTitle().c_str());
    } else {
        std::snprintf(buf, sizeof buf, "Reverin%d Score: %d", stageNumber, score);
    }
    return buf;
}

void GameSceneDefault::shareAll(engine::MenuItem*) { NativeCodeLauncher::shareAction(getShareMSG()); }

// The order matters: input and clock stop first, then the result is worked out and saved, and the
// panel is built last because it reads the stored values. isLocked is not lifted again here, so
// further taps don't reach the stage's rules.
void GameSceneDefault::finishGame() {
    isLocked = true;
    hudMenu->setEnabled(false);
    hudMenu->setVisible(false);
    changeGoalVisible(false);
    unschedule(m_clock);

    // A clock left running for more than 248 days would not fit an int.
    const int t = engine::truncToInt(elapsedTime * 100.0f);
    // `t` is cut, not rounded: 12.345 s on the clock becomes 1234. The points depend on the time
    // alone, not on the stage.
    const int points = GameDataManager::getStagePoint(t);
    // Used for the log line only; buildResultPanel asks for the rank again and limits it for the
    // picture.
    const int rank = GameDataManager::getStageRanking(stageNumber, points);
    // Unsaved: a better clear the store could not keep. The panel still shows
    // it as this session's best (the platform has told the player it was not
    // saved), and the log says so.
    const GameDataManager::Best best = GameDataManager::saveIfNewBest(stageNumber, points);
    const bool newBest = best != GameDataManager::Best::Old;
    // Both must be set before buildResultPanel, which prints them; the share button reads them
    // later.
    score = points;
    clearTime = t;
    services().event("clear stage=" + std::to_string(stageNumber) + " time=" + std::to_string(t) +
                                       " points=" + std::to_string(points) + " rank=" + std::to_string(rank) +
                                       " best=" + (best == GameDataManager::Best::New   ? "new"
                                                   : best == GameDataManager::Best::Old ? "old"
                                                                                        : "unsaved"));
    buildResultPanel(newBest);
    CommonFunction::playSound("se_clear");
}

void GameSceneDefault::buildResultPanel(bool newBest) {
    // Every element of the panel starts transparent.
    auto addSprite = [this](const std::string& image, Vec2 anchor, Vec2 pos, int z) {
        // The c_str() pointer is good only during this call, since some callers pass a temporary
        // string.
        return addPiece(*this, {.image = image.c_str(), .position = pos, .anchor = anchor, .z = z, .opacity = 0});
    };
    auto addLabel = [this](const std::string& font, const std::string& text, Vec2 pos) {
        auto l = engine::Label::create("0", font);
        l->setString(text);
        l->setPosition(pos);
        l->setOpacity(0);
        return addChild(std::move(l), 21);
    };

    // z 20 covers the footer, goal, HUD buttons and item bar, which lie at 10 to 12; texts, earned
    // stars and buttons go above it at 21.
    resultOverlay = fadeInNow(addSprite("blacktile.png", {0, 0}, {0, 0}, 20));
    fadeInNow(addSprite("blackpanel130.png", {0, 0}, {0, 303}, 20));
    fadeInNow(addSprite("resultstar0.png", {0.5f, 0.5f}, {160, 390}, 20));

    slideIn(addLabel("scorefont.fnt", std::to_string(score), {160, 340}), {160, 335});
    slideIn(addLabel("scorefontmini.fnt", getTimeString(clearTime), {80, 460}), {80, 455});

    // Keeps the file name within resultstar1 to resultstar3, so a rank of 0 still shows one star.
    const int stars = std::clamp(GameDataManager::getStageRanking(stageNumber, score), 1, 3);
    engine::Sprite* starImage = addSprite("resultstar" + std::to_string(stars) + ".png", {0.5f, 0.5f}, {160, 395}, 21);
    // The stars start 5 points high and a tenth too large, then drop onto resultstar0 at (160,
    // 390), landing 0.4 s after the panel is built.
    starImage->setScale(1.1f);
    starImage->runAction(engine::sequence(
        engine::delay(0.3f),
        engine::spawn(engine::moveTo(0.1f, {160, 390}), engine::fadeIn(0.1f), engine::scaleTo(0.1f, 1.0f))));

    // With a new best the score above is already the best, so only the badge is shown; otherwise
    // the stored best is printed below its own badge.
    if (newBest) {
        slideIn(addSprite("highscore.png", {0, 0}, {109, 275}, 21), {109, 270});
    } else {
        slideIn(addSprite("bestscore.png", {0, 0}, {124, 275}, 21), {124, 270});
        slideIn(addLabel("scorefontmini.fnt", std::to_string(GameDataManager::getGameScore(stageNumber)), {160, 260}),
                {160, 255});
    }

    auto menu = engine::Menu::create();
    struct Button {
        const char* image;
        Vec2 position;
        CommonFunction::Handler handler;
    };
    // The handlers capture `this`, which holds because the menu becomes a child of this layer. A
    // vector, since one button is added only for Japanese.
    std::vector<Button> buttons = {
        {"backhomebt.png", {65, 157}, [this](engine::MenuItem* s) { goHome(s); }},
        {"restartbt.png", {215, 157}, [this](engine::MenuItem* s) { retryGame(s); }},
        {"playbutton.png", {133, 150}, [this](engine::MenuItem* s) { startNextGame(s); }},
    };
    if (CommonFunction::isJapanese())
        buttons.push_back({"othergamejp.png", {165, 72}, [this](engine::MenuItem* s) { showOtherGame(s); }});
    buttons.push_back({"sharebt.png", {173, 434}, [this](engine::MenuItem* s) { shareAll(s); }});
    for (Button& b : buttons) {
        auto item = CommonFunction::commonButton(b.image, std::move(b.handler));
        item->setPosition(b.position);
        menu->addItem(std::move(item));
    }
    menu->setOpacity(0);
    menu->setPosition({0, 0});
    // `menu` is empty after the move, so the action has to go through the pointer addChild
    // returns.
    engine::Menu* panelMenu = addChild(std::move(menu), 21);
    panelMenu->runAction(engine::sequence(engine::delay(0.6f), engine::call([this] { showAds(); }),
                                          engine::delay(0.3f), engine::fadeIn(0.3f)));
}

}  // namespace velmora
