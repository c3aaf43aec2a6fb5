/*
 * Names the fields of an upgrade record for a FieldVisitor; Initialize only logs and leaves the
 * values unchecked.
 */
#include "game/data/UpgradesConfig.h"

#include "engine/core/Log.h"

namespace game {

void UpgradeData::Describe(engine::FieldVisitor& v) {
    v.Field("UpgradeType", UpgradeType);
    v.Field("CostMultiplier", CostMultiplier);
    v.Field("BaseCost", BaseCost);
}

void UpgradesConfig::Initialize() {
    engine::Log::Info("UpgradesConfig ---> Initialized...");
}

} // namespace game
