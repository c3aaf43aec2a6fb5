/*
 * Requests the configuration assets by type name, and as each arrives stores it in its Configs
 * slot and initialises it there.
 */
#include "game/data/ConfigsLoader.h"

#include "game/data/Configs.h"
#include "game/data/DamageConfig.h"
#include "game/data/GameConfig.h"
#include "game/data/HeatConfig.h"
#include "game/data/LevelsConfig.h"
#include "game/data/PowerupsContainer.h"
#include "game/data/ResourceLoader.h"
#include "game/data/RoundingNumbers.h"
#include "game/data/ShopConfig.h"
#include "game/data/SoundsConfig.h"
#include "game/data/TeamConfig.h"
#include "game/data/UpgradesConfig.h"
#include "game/data/WeaponsConfig.h"

namespace game {
namespace {

// A missing asset leaves the slot empty, and initialising it then fails with an error naming it.
template <class T> void LoadInto(std::shared_ptr<T>& slot) {
    // The callback can run after this function has returned, so it keeps a reference to the slot;
    // that stays valid because the slots are static members of Configs.
    ResourceLoader::Load<T>(T::kTypeName, [&slot](std::shared_ptr<T> config) {
        slot = std::move(config);
        // The slot must be filled first, since Get reads it and throws on an empty one.
        Configs::Get(slot).Initialize();
    });
}

} // namespace

void ConfigsLoader::Initialize() {
    LoadInto(Configs::UpgradesConfig);
    LoadInto(Configs::PowerupsContainer);
    LoadInto(Configs::GameConfig);
    LoadInto(Configs::WeaponsConfig);
    LoadInto(Configs::ShopConfig);
    LoadInto(Configs::LevelsConfig);
    LoadInto(Configs::DamageConfig);
    LoadInto(Configs::RoundingNumbers);
    LoadInto(Configs::TeamConfig);
    LoadInto(Configs::HeatConfig);
    LoadInto(Configs::SoundsConfig);
}

} // namespace game
