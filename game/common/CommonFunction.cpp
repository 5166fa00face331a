/*
 * Gives screens their shared operations, each acting on the services() the screen supplies. Sounds
 * go to the audio player and are skipped when there is none, language and screen shape are read
 * from the director, and moves between screens are passed to the navigator.
 */
#include "common/CommonFunction.h"

#include <cmath>

#include "common/Services.h"
#include "engine/Director.h"

namespace velmora {

namespace {
// Bare names: the functions below add ".ogg", so an entry with the extension would ask for a file
// ending in ".ogg.ogg".
constexpr const char* kSounds[] = {"se_don",   "se_ko",   "se_kacha", "se_get_item", "se_dopen", "se_select",
                                   "se_switch", "se_clear", "se_zuu",  "se_zusa",     "se_buon",  "se_dosu",
                                   "se_pushu", "se_sa",   "se_parin", "se_pi",       "se_teto",  "se_zu"};
}  // namespace

void CommonFunction::setUpSound() const {
    if (engine::AudioPlayer* a = services().sound())
        for (const char* s : kSounds) a->preload(std::string(s) + ".ogg");
}

void CommonFunction::playSound(const std::string& name) const {
    if (engine::AudioPlayer* a = services().sound()) a->play(name + ".ogg", false);
}

void CommonFunction::playLoopSound(const std::string& name) const {
    if (engine::AudioPlayer* a = services().sound()) a->play(name + ".ogg", true);
}

void CommonFunction::stopSounds() const {
    if (engine::AudioPlayer* a = services().sound()) a->stopAll();
}

void CommonFunction::playButtonSound() const { playSound("se_switch"); }

std::unique_ptr<engine::MenuItem> CommonFunction::commonButton(const std::string& image, Handler handler) {
    // The pressed look is a second sprite of the same picture, so the tint does not touch the
    // normal one.
    auto pressed = engine::Sprite::create(image);
    pressed->setColor({150, 150, 150});
    auto item = engine::MenuItem::create(engine::Sprite::create(image), std::move(pressed), nullptr, std::move(handler));
    item->setAnchorPoint({0, 0});
    return item;
}

void CommonFunction::showOthergame() const {
    if (isJapanese()) services().showGameFeat();
    else services().showRevMobAds();
}

float CommonFunction::getDistance(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// An exact match: "ja-JP" would not count as Japanese.
bool CommonFunction::isJapanese() const { return services().director().language() == "ja"; }

bool CommonFunction::is4inchHD() const {
    // Exact for whole pixel sizes: the ratio in single precision would round
    // an exact 1.774 (887 / 500) up and call it tall.
    const engine::Size f = services().director().frameSize();
    // 500 x 887 compares 887000 with 887000 and is not tall; 640 x 1136 compares 1136000 with
    // 1135360 and is.
    return static_cast<double>(f.height) * 1000.0 > static_cast<double>(f.width) * 1774.0;
}

std::string CommonFunction::shareTitle() const { return isJapanese() ? "脱出ゲーム" : ""; }

void CommonFunction::goHome() const {
    // The button sound comes from the navigator, so without one there is neither a move nor a
    // sound.
    if (const Navigator* n = services().navigator()) n->goHome(services());
}

void CommonFunction::startGame(int stage) const {
    if (const Navigator* n = services().navigator()) n->startGame(services(), stage);
}

}  // namespace velmora
