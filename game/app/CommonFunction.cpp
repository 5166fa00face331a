/*
 * Static helpers that reach sound, language and screen size through the process's current
 * director, looked up anew on each call. Before there is a director, sound calls do nothing and
 * the language and screen tests answer false, so callers need no check of their own.
 */
#include "app/CommonFunction.h"

#include <cmath>

#include "app/NativeCodeLauncher.h"
#include "engine/Director.h"

namespace velmora {

namespace {
// Names without their extension; setUpSound() adds ".ogg", as the play functions do.
constexpr const char* kSounds[] = {"se_don",   "se_ko",   "se_kacha", "se_get_item", "se_dopen", "se_select",
                                   "se_switch", "se_clear", "se_zuu",  "se_zusa",     "se_buon",  "se_dosu",
                                   "se_pushu", "se_sa",   "se_parin", "se_pi",       "se_teto",  "se_zu"};

// Null without a director or when it has no player; each sound function tests for that.
engine::AudioPlayer* audio() {
    engine::Director* d = CommonFunction::director();
    return d ? d->audio() : nullptr;
}
}  // namespace

void CommonFunction::setUpSound() {
    if (engine::AudioPlayer* a = audio())
        for (const char* s : kSounds) a->preload(std::string(s) + ".ogg");
}

void CommonFunction::playSound(const std::string& name) {
    if (engine::AudioPlayer* a = audio()) a->play(name + ".ogg", false);
}

void CommonFunction::playLoopSound(const std::string& name) {
    if (engine::AudioPlayer* a = audio()) a->play(name + ".ogg", true);
}

void CommonFunction::stopSounds() {
    if (engine::AudioPlayer* a = audio()) a->stopAll();
}

void CommonFunction::playButtonSound() { playSound("se_switch"); }

// The picture is made into two sprites, since the pressed one carries its own tint; it must be
// tinted before it is moved into the item.
std::unique_ptr<engine::MenuItem> CommonFunction::commonButton(const std::string& image, Handler handler) {
    auto pressed = engine::Sprite::create(image);
    pressed->setColor({150, 150, 150});
    auto item = engine::MenuItem::create(engine::Sprite::create(image), std::move(pressed), nullptr, std::move(handler));
    item->setAnchorPoint({0, 0});
    return item;
}

void CommonFunction::showOthergame() {
    if (isJapanese()) NativeCodeLauncher::showGameFeat();
    else NativeCodeLauncher::showRevMobAds();
}

float CommonFunction::getDistance(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

engine::Director* CommonFunction::director() { return engine::Director::current(); }

// Without a director this is false, so callers take their non-Japanese branch.
bool CommonFunction::isJapanese() {
    engine::Director* d = director();
    return d && d->language() == "ja";
}

bool CommonFunction::is4inchHD() {
    engine::Director* d = director();
    if (!d) return false;
    // Exact for whole pixel sizes: the ratio in single precision would round
    // an exact 1.774 (887 / 500) up and call it tall.
    const engine::Size f = d->frameSize();
    // Tall means height / width above 1.774, cross-multiplied to avoid the division. For 500 x 887
    // both sides are 887000, so it is not tall; for 640 x 1136, 1136000 exceeds 1135360, so it is.
    return static_cast<double>(f.height) * 1000.0 > static_cast<double>(f.width) * 1774.0;
}

std::string CommonFunction::shareTitle() { return isJapanese() ? "脱出ゲーム" : ""; }

}  // namespace velmora
