#pragma once

namespace game {

struct Item;

// The vehicle an item-unlock view celebrates: a record of the shop's catalogue, which outlives it.
struct ItemUnlockViewData {
    const game::Item* Item = nullptr;

    explicit ItemUnlockViewData(const game::Item& item) : Item(&item) {}
};

} // namespace game
