#include "game/data/ShopConfig.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace game {

void ShopConfig::Initialize() {
    ItemsDictionary.clear();
    for (size_t i = 0; i < Items.size(); ++i) {
        const Item& item = Items[i];
        if (item.ItemPrefab.IsNullOrEmpty()) {
            throw std::invalid_argument("ShopConfig: item " + std::to_string(i) + " has no ItemPrefab");
        }
        if (!ItemsDictionary.emplace(item.Key(), &item).second) {
            throw std::invalid_argument("ShopConfig: two items have the key \"" + item.Key() + "\"");
        }
    }
    engine::Log::Info("ShopConfig ---> Initialize(); completed");
}

const Item* ShopConfig::GetItem(std::string_view key) const {
    auto found = ItemsDictionary.find(key);
    return found == ItemsDictionary.end() ? nullptr : found->second;
}

const Item* ShopConfig::GetLastSelectedItem() const {
    auto found = std::find_if(Items.begin(), Items.end(), [this](const Item& item) {
        return GetItem(item.Key()) == &item && item.IsSelected();
    });
    return found == Items.end() ? nullptr : &*found;
}

void ShopConfig::SelectItem(std::string_view key) const {
    if (const Item* selected = GetLastSelectedItem()) {
        selected->UnselectItem();
    }
    if (const Item* item = GetItem(key)) {
        item->SelectItem();
    }
}

const Item* ShopConfig::GetScoresProgressionItem() const {
    auto found = std::find_if(Items.begin(), Items.end(), [](const Item& item) {
        return item.IsLocked() && item.UnlockType == game::UnlockType::ScoresProgression;
    });
    return found == Items.end() ? nullptr : &*found;
}

} // namespace game
