/*
 * Indexes the shop's items by key and keeps track of which one is selected. Initialize fills
 * ItemsDictionary with pointers into Items, so it must run before any lookup by key, and Items
 * must not be resized or reordered afterwards. Selection is read and changed through the items'
 * own const methods, which is why SelectItem can be const here.
 */
#include "game/data/ShopConfig.h"

#include "game/data/KeyedList.h"
#include "game/data/Prefs.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace game {

std::vector<std::string> ShopConfig::FillDictionary(ItemLookup& lookup) const {
    return FillKeyedLookup<Item>(Items, lookup, &Item::Key, "Items", "ItemPrefab", "item");
}

void ShopConfig::Initialize() {
    ItemsDictionary.clear();
    if (auto problems = FillDictionary(ItemsDictionary); !problems.empty()) {
        throw std::invalid_argument("ShopConfig: " + problems.front());
    }
    // Needs the filled lookup: GetLastSelectedItem resolves each item through it, so with an empty
    // one no item would count as selected and the saved choice would be overridden.
    EnsureOneSelected();
    engine::Log::Info("ShopConfig ---> Initialize(); completed");
}

void ShopConfig::Validate(std::vector<std::string>& problems) const {
    // A scratch lookup runs the same checks as Initialize without touching ItemsDictionary.
    ItemLookup scratch;
    for (std::string& problem : FillDictionary(scratch)) {
        problems.push_back(std::move(problem));
    }
}

const Item* ShopConfig::GetItem(std::string_view key) const {
    auto found = ItemsDictionary.find(key);
    return found == ItemsDictionary.end() ? nullptr : found->second;
}

const Item* ShopConfig::GetLastSelectedItem() const {
    auto found = std::find_if(Items.begin(), Items.end(), [this](const Item& item) {
        // Comparing addresses passes over an entry whose key resolves to another element or to
        // none, even if it reports itself selected.
        return GetItem(item.Key()) == &item && item.IsSelected();
    });
    return found == Items.end() ? nullptr : &*found;
}

// One transaction: if a handler throws or the process dies between the two writes, the old vehicle
// is still the selected one instead of none being selected for good.
void ShopConfig::SelectItem(std::string_view key) const {
    Prefs::Transaction change;
    // Unselecting comes first, so choosing the item that is already selected still ends with it
    // selected.
    if (const Item* selected = GetLastSelectedItem()) {
        selected->UnselectItem();
    }
    if (const Item* item = GetItem(key)) {
        item->SelectItem();
    }
    change.Commit();
}

void ShopConfig::EnsureOneSelected() const {
    if (Items.empty() || GetLastSelectedItem()) {
        return;
    }
    auto owned = std::find_if(Items.begin(), Items.end(), [](const Item& item) { return item.IsUnlocked(); });
    const Item& chosen = owned != Items.end() ? *owned : Items.front();
    engine::Log::Warning("ShopConfig: no vehicle is Selected; selecting \"{}\", the {}", chosen.Key(),
                         owned != Items.end() ? "first one owned" : "first one listed");
    chosen.SelectItem();
}

const Item* ShopConfig::GetScoresProgressionItem() const {
    auto found = std::find_if(Items.begin(), Items.end(), [](const Item& item) {
        return item.IsLocked() && item.UnlockType == game::UnlockType::ScoresProgression;
    });
    return found == Items.end() ? nullptr : &*found;
}

} // namespace game
