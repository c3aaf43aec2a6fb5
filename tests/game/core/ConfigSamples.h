#pragma once

#include "game/data/Configs.h"
#include "game/data/LevelsConfig.h"
#include "game/data/ShopConfig.h"

#include <memory>
#include <string>
#include <vector>

// Small catalogues built in code, for tests that need levels and vehicles but not the authored ones.
namespace samples {

// Each level comes with a goal, as every authored level has one.
inline game::LevelData Level(const std::string& key, game::LevelState state, const std::string& patch = "",
                             game::LevelGoal goal = {game::GoalKind::DestroyPursuers, 20}) {
    game::LevelData level;
    level.Goal = goal;
    level.LevelName = key;
    level.LevelPrefab.ResourcePath = key;
    level.PatchPrefab.ResourcePath = patch;
    level.LevelState = state;
    return level;
}

inline game::Item Vehicle(const std::string& key, game::ItemState state,
                          game::UnlockType unlock = game::UnlockType::Coin, int cost = 0) {
    game::Item item;
    item.ItemPrefab.ResourcePath = key;
    item.ItemState = state;
    item.UnlockType = unlock;
    item.Cost = cost;
    return item;
}

inline std::shared_ptr<game::LevelsConfig> Levels(std::vector<game::LevelData> levels) {
    auto config = std::make_shared<game::LevelsConfig>();
    config->Levels = std::move(levels);
    config->Initialize();
    return config;
}

inline std::shared_ptr<game::ShopConfig> Shop(std::vector<game::Item> items) {
    auto config = std::make_shared<game::ShopConfig>();
    config->Items = std::move(items);
    config->Initialize();
    return config;
}

} // namespace samples
