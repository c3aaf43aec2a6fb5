#pragma once

#include "game/data/Item.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The vehicles the player can own, which one is selected, and which is earned next by score.
class ShopConfig {
public:
    static constexpr std::string_view kTypeName = "ShopConfig";

    std::vector<Item> Items;
    using ItemLookup = std::map<std::string, const Item*, std::less<>>;
    ItemLookup ItemsDictionary; // filled by Initialize

    void Describe(engine::FieldVisitor& v) { v.Field("Items", Items); }
    // Throws std::invalid_argument naming an item without a template or a key listed twice; the
    // lookup then holds the items before it. A save in which no vehicle is selected (left by an older
    // version, or edited) gets the first owned vehicle selected, or the first listed, with a warning:
    // every start needs one.
    void Initialize();
    // The checks Initialize makes, over the whole list: one line per problem, with its JSON path.
    void Validate(std::vector<std::string>& problems) const;

    std::span<const Item> GetItems() const { return Items; }
    const Item* GetItem(std::string_view key) const;
    // The first selected item of the lookup, in list order, or null.
    const Item* GetLastSelectedItem() const;
    // Unselects the selected item, then selects the item with `key` if there is one; both writes are
    // stored together or, when a handler throws, neither is.
    void SelectItem(std::string_view key) const;
    // The first locked item unlocked by best score, or null.
    const Item* GetScoresProgressionItem() const;

private:
    std::vector<std::string> FillDictionary(ItemLookup& lookup) const;
    void EnsureOneSelected() const;
};

} // namespace game
