#include "game/pickups/PowerupsController.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/PowerupsContainer.h"
#include "game/world/Patch.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

void PowerupsController::Describe(engine::FieldVisitor& v) {
    v.Field("m_spawnPickupEvery", m_spawnPickupEvery);
}

void PowerupsController::Update() {
    HandlePickups();
}

GameState PowerupsController::GetGameState() {
    return Events::GetGameState();
}

// The interval restarts with every attempt, whether or not anything is placed; a failed pick (a
// catalogue whose weights are refused) is thrown from here and the next attempt waits a full interval.
void PowerupsController::HandlePickups() {
    if (GetGameState() != GameState::Start) {
        return;
    }
    const float now = static_cast<float>(engine::Time::SinceStart());
    if (!(now > m_lastPickupSpawnTime + m_spawnPickupEvery)) {
        return;
    }
    m_lastPickupSpawnTime = now;
    const PowerupConfig& config = Configs::Get(Configs::PowerupsContainer).GetWeightedRandomPowerupConfig();
    if (!IsNeeded(config)) {
        return;
    }
    config.GetPickupPrefab(
        [&config](const std::shared_ptr<const engine::Asset>& pickup) { SpawnPickup(pickup, config); });
    engine::Log::Info("Powerup: {}", engine::EnumName(config.Powerup));
}

// Stars only while the armour is low, armour while it is nearly gone, health only when no armour is
// left and health is short of 90.
bool PowerupsController::IsNeeded(const PowerupConfig& config) {
    switch (config.Powerup) {
    case Powerup::Stars:
        return Events::GetPlayerArmour() <= 70.0f;
    case Powerup::Armour:
        return Events::GetPlayerArmour() <= 20.0f;
    case Powerup::Health:
        return Events::GetPlayerArmour() <= 0.0f && Events::GetPlayerHealth() < 90.0f;
    default:
        return true;
    }
}

void PowerupsController::SpawnPickup(const std::shared_ptr<const engine::Asset>& pickup,
                                     const PowerupConfig& config) {
    engine::GameObject* playerPatch = Events::GetPlayerPatch();
    if (!playerPatch) {
        return;
    }
    if (auto* tile = playerPatch->GetComponent<patch>()) {
        tile->SpawnPickup(pickup, config);
    }
}

} // namespace game
