/*
 * Empties the static configuration slots one by one, after which Configs::Get throws for each
 * until it is filled again.
 */
#include "game/data/Configs.h"

#include "game/data/DamageConfig.h"
#include "game/data/GameConfig.h"
#include "game/data/HeatConfig.h"
#include "game/data/LevelsConfig.h"
#include "game/data/PowerupsContainer.h"
#include "game/data/RoundingNumbers.h"
#include "game/data/ShopConfig.h"
#include "game/data/SoundsConfig.h"
#include "game/data/TeamConfig.h"
#include "game/data/UpgradesConfig.h"
#include "game/data/WeaponsConfig.h"

namespace game {

// Resetting gives up only the slot's share: an asset still held through another shared_ptr lives
// on.
void Configs::Clear() {
    GameConfig.reset();
    ShopConfig.reset();
    TeamConfig.reset();
    HeatConfig.reset();
    DamageConfig.reset();
    LevelsConfig.reset();
    WeaponsConfig.reset();
    RoundingNumbers.reset();
    SoundsConfig.reset();
    PowerupsContainer.reset();
    UpgradesConfig.reset();
}

} // namespace game
