// Buttons. A menu takes single touches before every layer: on a touch begin it
// answers only when it and every ancestor are visible, it is enabled and the
// point is in an enabled, visible item's box; the item shows pressed and the
// touch is swallowed. Moving off un-presses, onto another item presses that
// one; the callback runs when the touch ends over an item; a cancel runs none.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Node.h"
#include "Sprite.h"
#include "TouchDispatch.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;
    // Normal, pressed and disabled looks; pressed and disabled may be null
    // (the normal look stands in). The content size is the normal image's.
    static std::unique_ptr<MenuItem> create(std::unique_ptr<Sprite> normal,
                                            std::unique_ptr<Sprite> pressed,
                                            std::unique_ptr<Sprite> disabled, Callback callback);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    void select();
    void unselect();
    void activate();  // runs the callback if enabled
    // Passes the opacity on to its images.
    void setOpacity(uint8_t o) override;
    // Leaving the tree, it tells its menu to let go of it.
    void onExit() override;

private:
    void updateLook();
    Sprite* m_normal = nullptr;
    Sprite* m_pressed = nullptr;
    Sprite* m_disabled = nullptr;
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

class Menu : public Node, public InputHandler {
public:
    static std::unique_ptr<Menu> create();
    ~Menu() override;
    MenuItem* addItem(std::unique_ptr<MenuItem> item, int tag = kNoTag) { return addChild(std::move(item), 0, tag); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Passes the opacity (and so fades) on to its items.
    void setOpacity(uint8_t o) override;

    void onEnter() override;
    void onExit() override;

    const Node* inputRoot() const override { return root(); }
    bool isMenu() const override { return true; }
    bool touchBegan(const Touch& t) override;
    void touchMoved(const Touch& t) override;
    void touchEnded(const Touch& t) override;
    void touchCancelled(const Touch& t) override;

protected:
    void onBound() override { fillDesignSize(); }

private:
    friend class MenuItem;
    MenuItem* itemAt(const Touch& t) const;
    // The pressed item leaves: the finger's later moves and end must not reach it.
    void forget(const MenuItem* item) {
        if (m_pressed == item) m_pressed = nullptr;
    }
    bool m_enabled = true;
    MenuItem* m_pressed = nullptr;
};

}  // namespace engine
