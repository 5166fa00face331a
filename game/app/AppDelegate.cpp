/*
 * Launches the game on a director and answers what it is showing. Both entry points go through
 * attachView, which lets only a director without a view continue. The order then matters: the
 * frame size is set first, the design size is worked out from it, and the first scene is built
 * last.
 */
#include "app/AppDelegate.h"

#include <memory>

#include "app/Navigation.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "scenes/StartScene.h"
#include "scenes/TitleScene.h"
#include "stage/GameSceneDefault.h"

namespace velmora {

namespace {
// Lives as long as the process, as the phone's application object does.
std::unique_ptr<AppDelegate> g_app;

// Needs the frame size: 640 x 1136 pixels gives 320 x 568, 640 x 960 gives 320 x 480.
void setDesignSize(engine::Director& d) {
    d.setDesignResolution({320, gameServices(d).is4inchHD() ? 568.0f : 480.0f});
}
}  // namespace

bool attachView(engine::Director& director, int w, int h) {
    if (director.hasView()) return false;  // a re-created surface: carry on as before
    director.setFrameSize({static_cast<float>(w), static_cast<float>(h)});
    // One delegate serves the process; attaching another director points it at that one.
    if (!g_app) g_app = std::make_unique<AppDelegate>();
    g_app->m_director = &director;
    return true;
}

bool AppDelegate::applicationDidFinishLaunching() {
    setDesignSize(*m_director);
    m_director->runWithScene(StartScene::scene(gameServices(*m_director)));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    m_director->stopAnimation();
    m_director->pause();
}

void AppDelegate::applicationWillEnterForeground() {
    m_director->resume();
    m_director->startAnimation();
}

AppDelegate* applicationDelegate() { return g_app.get(); }

const std::vector<std::string>& firstScenePictures() { return StartScene::pictures(); }

void rendererInit(engine::Director& director, int w, int h) {
    if (attachView(director, w, h)) g_app->applicationDidFinishLaunching();
}

void rendererInitIntoStage(engine::Director& director, int w, int h, int stage) {
    if (!attachView(director, w, h)) return;
    setDesignSize(director);
    // An empty first scene for the stage's fade to start from.
    director.runWithScene(engine::Scene::create(""));
    // A number with no scene leaves the empty one running.
    gameServices(director).startGame(stage);
}

int playingStage(const engine::Director& director, const void*& scene) {
    // Cleared first, so a result of 0 comes with a null scene.
    scene = nullptr;
    engine::Scene* s = director.runningScene();
    auto* stage = s ? dynamic_cast<GameSceneDefault*>(s->mainLayer()) : nullptr;
    if (!stage || !stage->isVisible() || !stage->hudMenu || !stage->hudMenu->isVisible()) return 0;
    scene = s;
    return stage->stageNumber;
}

bool showingTitle(const engine::Director& director) {
    engine::Scene* s = director.runningScene();
    return s && dynamic_cast<TitleScene*>(s->mainLayer()) != nullptr;
}

void restartAtTitle(engine::Director& director) {
    if (!director.hasView()) return;
    const Services services = gameServices(director);
    // Looping sounds last until stopped and would carry on over the title. The scene is replaced
    // directly because goHome() would add the button sound and a fade.
    services.stopSounds();
    director.replaceScene(TitleScene::scene(services));
}

}  // namespace velmora
