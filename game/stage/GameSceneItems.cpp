// The item bar of the stage base: three slots in the footer.
#include <string>

#include "common/CommonFunction.h"
#include "engine/Director.h"
#include "stage/GameSceneDefault.h"

namespace velmora {

// Takes the lowest free slot; when all three are taken, nothing is added, played or logged.
void GameSceneDefault::addGameItem(int id, const std::string& image) {
    for (int slot = 0; slot < 3; ++slot) {
        if (itemSlots[slot] != kNoItem) continue;
        itemSlots[slot] = id;
        if (engine::Sprite* s = sprite(kTagItemSlot0 + slot)) {
            s->setTexture(image);  // keeps the slot's frame
            // A slot used before was dimmed to 50 by deleteGameItem.
            s->setOpacity(255);
        }
        services().event("item add " + std::to_string(id) + " " + std::to_string(slot));
        CommonFunction::playSound("se_zu");
        return;
    }
}

void GameSceneDefault::pickUpItem(int tag, int id, const std::string& image) {
    addGameItem(id, image);
    if (engine::Node* n = node(tag)) n->setVisible(false);
}

// Works as a toggle: tapping the selected item again deselects it. selectedItem holds the item's
// id, not its slot, so item 7 in slot 1 gives 7.
void GameSceneDefault::selectGameItem(int slot) {
    auto it = itemSlots.find(slot);
    if (it == itemSlots.end() || it->second < 0) return;
    CommonFunction::playButtonSound();
    if (selectedItem == it->second) {
        selectedItem = kNoItem;
        itemCursor->setVisible(false);
        services().event("item deselect");
        return;
    }
    selectedItem = it->second;
    if (engine::Node* s = node(kTagItemSlot0 + slot)) itemCursor->setPosition(s->position());
    itemCursor->setVisible(true);
    services().event("item select " + std::to_string(selectedItem));
}

void GameSceneDefault::deleteGameItem(int id) {
    for (int slot = 0; slot < 3; ++slot) {
        if (itemSlots[slot] != id) continue;
        // The slot is free for addGameItem again, though its old picture stays until then.
        itemSlots[slot] = kNoItem;
        if (engine::Node* s = node(kTagItemSlot0 + slot)) s->setOpacity(50);  // used, left dimmed
        // Clears the selection whichever item was selected, but only if `id` was found in the bar.
        selectedItem = kNoItem;
        itemCursor->setVisible(false);
        services().event("item use " + std::to_string(id) + " " + std::to_string(slot));
        return;
    }
}

void GameSceneDefault::checkTouchAddedGameItem(engine::Vec2 p) {
    if (int slot = hitIndex(kTagItemSlot0, 3, p); slot >= 0) selectGameItem(slot);
}

// Nothing here checks that the item is held or selected, and the lock opens either way, so the
// caller must test selectedItem first.
void GameSceneDefault::unlockWithItem(int id, int unlocked) {
    deleteGameItem(id);
    unlock(unlocked);
}

}  // namespace velmora
