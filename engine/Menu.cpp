/*
 * Buttons built from up to three sprites, and the menu that routes one touch to them. The menu
 * registers with the runtime's dispatch while it is in a running tree, and remembers the pressed
 * item between touch calls as a plain pointer. That pointer is dropped whenever the touch ends or
 * is cancelled, or the item or menu leaves the tree, so it can't outlive its item. Items keep
 * their own flags and choose the image to show from them.
 */
#include "Menu.h"

#include "Runtime.h"
#include "Touch.h"

namespace engine {

std::unique_ptr<MenuItem> MenuItem::create(std::unique_ptr<Sprite> normal, std::unique_ptr<Sprite> pressed,
                                           std::unique_ptr<Sprite> disabled, Callback callback) {
    auto item = std::make_unique<MenuItem>();
    item->setAnchorPoint({0.5f, 0.5f});
    item->m_callback = std::move(callback);
    if (normal) {
        // Read before the sprite is moved into the tree. The zero anchors put each image's
        // bottom-left corner on the item's own origin, so the looks line up.
        item->setContentSize(normal->contentSize());
        normal->setAnchorPoint({0, 0});
        normal->setPosition({0, 0});
        item->m_normal = item->addChild(std::move(normal));
    }
    if (pressed) {
        pressed->setAnchorPoint({0, 0});
        item->m_pressed = item->addChild(std::move(pressed));
    }
    if (disabled) {
        disabled->setAnchorPoint({0, 0});
        item->m_disabled = item->addChild(std::move(disabled));
    }
    item->updateLook();
    return item;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) m_selected = false;
    updateLook();
}

void MenuItem::select() { m_selected = true; updateLook(); }
void MenuItem::unselect() { m_selected = false; updateLook(); }

void MenuItem::activate() {
    if (m_enabled && m_callback) m_callback(this);
}

void MenuItem::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    for (Sprite* s : {m_normal, m_pressed, m_disabled})
        if (s) s->setOpacity(o);
}

void MenuItem::onExit() {
    // Works because removeChild calls onExit while the parent link is still set.
    if (auto* menu = dynamic_cast<Menu*>(parent())) menu->forget(this);
    Node::onExit();
}

void MenuItem::updateLook() {
    // The normal image stays the choice whenever the wanted one is null: a disabled item without a
    // disabled image still shows its normal one.
    Sprite* shown = m_normal;
    if (!m_enabled && m_disabled) shown = m_disabled;
    else if (m_enabled && m_selected && m_pressed) shown = m_pressed;
    for (Sprite* s : {m_normal, m_pressed, m_disabled})
        if (s) s->setVisible(s == shown);
}

std::unique_ptr<Menu> Menu::create() {
    auto m = std::make_unique<Menu>();
    m->setIgnoresAnchor(true);
    return m;
}

Menu::~Menu() {
    // Covers a menu destroyed without an onExit; the dispatch must not keep a pointer to it.
    if (Runtime* r = runtime()) r->dispatch.remove(this);
}

void Menu::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    for (const auto& c : children()) c->setOpacity(o);
}

void Menu::onEnter() {
    Node::onEnter();
    if (Runtime* r = runtime()) r->dispatch.add(this);
}

void Menu::onExit() {
    if (Runtime* r = runtime()) r->dispatch.remove(this);
    m_pressed = nullptr;
    Node::onExit();
}

// Item boxes are in the menu's space, so the touch is converted there first. Where boxes overlap,
// the child added first wins, whatever its z.
MenuItem* Menu::itemAt(const Touch& t) const {
    const Vec2 local = convertToNodeSpace(t.location());
    for (const auto& c : children()) {
        auto* item = dynamic_cast<MenuItem*>(c.get());
        if (item && item->isVisible() && item->isEnabled() && item->boundingBox().contains(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& t) {
    // While an item is pressed, another finger is refused and goes on to other handlers.
    if (!m_enabled || !isVisibleInTree() || m_pressed) return false;
    m_pressed = itemAt(t);
    if (!m_pressed) return false;
    m_pressed->select();
    return true;
}

void Menu::touchMoved(const Touch& t) {
    // Null when the finger is off every item. The touch still belongs to the menu, so sliding back
    // on presses again.
    MenuItem* now = itemAt(t);
    if (now == m_pressed) return;
    if (m_pressed) m_pressed->unselect();
    m_pressed = now;
    if (m_pressed) m_pressed->select();
}

void Menu::touchEnded(const Touch& t) {
    MenuItem* item = itemAt(t);
    if (m_pressed) m_pressed->unselect();
    const bool over = item && item == m_pressed;
    // Cleared before the callback, which may destroy this menu; no member may be used after
    // activate.
    m_pressed = nullptr;
    if (over) item->activate();  // may replace the scene or remove this menu
}

void Menu::touchCancelled(const Touch&) {
    if (m_pressed) m_pressed->unselect();
    m_pressed = nullptr;
}

}  // namespace engine
