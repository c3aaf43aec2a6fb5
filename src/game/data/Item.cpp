/*
 * Reads and writes a vehicle's state through the preference store, with the authored ItemState as
 * the default for a key that has none. The operations do not check the current state, so callers
 * decide which change is allowed.
 */
#include "game/data/Item.h"

#include "game/data/Prefs.h"

namespace game {

void Item::Describe(engine::FieldVisitor& v) {
    v.Field("ItemState", ItemState);
    v.Field("FOV", FOV);
    v.Field("UnlockType", UnlockType);
    v.AssetField("ItemPrefab", ItemPrefab.ResourcePath);
    v.Field("Cost", Cost);
    v.AssetField("Thumbnail", Thumbnail);
    v.AssetField("ItemPreview", ItemPreview.ResourcePath);
}

game::ItemState Item::GetItemState() const {
    return Prefs::GetObject(Key(), ItemState);
}

void Item::StoreState(game::ItemState state) const {
    Prefs::SetObject(Key(), state, true);
}

void Item::LockItem() const {
    // An exception leaving Notify skips the write, so the stored state stays as it was.
    OnItemLocked.Notify();
    StoreState(game::ItemState::Locked);
}

void Item::UnlockItem() const {
    OnItemUnlocked.Notify();
    StoreState(game::ItemState::Unlocked);
}

void Item::SelectItem() const {
    OnItemSelected.Notify();
    StoreState(game::ItemState::Selected);
}

void Item::UnselectItem() const {
    OnItemUnselected.Notify();
    StoreState(game::ItemState::Unlocked);
}

} // namespace game
