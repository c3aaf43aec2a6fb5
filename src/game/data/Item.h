#pragma once

#include "game/core/Enums.h"
#include "game/core/Callbacks.h"
#include "game/data/Resource.h"

#include "engine/assets/FieldVisitor.h"

#include <string>

namespace game {

// One vehicle of the shop, with its state kept in the preference store under its key. State
// operations announce the change before storing it, so a handler still reads the old state.
struct Item {
    game::ItemState ItemState = game::ItemState::Locked; // until a state is stored
    float FOV = 60.0f;                                   // degrees, while the vehicle is shown in the shop
    game::UnlockType UnlockType = game::UnlockType::Coin;
    Resource<engine::GameObject> ItemPrefab;  // its path is the vehicle's key
    int Cost = 0;                             // meaning depends on UnlockType
    std::string Thumbnail;                    // sprite resource path
    Resource<engine::GameObject> ItemPreview; // optional model for the preview panel

    HandlerList<void()> OnItemSelected;
    HandlerList<void()> OnItemUnselected;
    HandlerList<void()> OnItemUnlocked;
    HandlerList<void()> OnItemLocked;

    void Describe(engine::FieldVisitor& v);

    const std::string& Key() const { return ItemPrefab.Key(); }

    game::ItemState GetItemState() const;
    bool IsLocked() const { return GetItemState() == game::ItemState::Locked; }
    // Owned but not selected: the selected vehicle does not count.
    bool IsUnlocked() const { return GetItemState() == game::ItemState::Unlocked; }
    bool IsSelected() const { return GetItemState() == game::ItemState::Selected; }

    void LockItem() const;
    void UnlockItem() const;
    void SelectItem() const;
    void UnselectItem() const;

private:
    void StoreState(game::ItemState state) const;
};

} // namespace game
