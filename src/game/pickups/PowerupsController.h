#pragma once

#include "game/data/Enums.h"

#include "engine/assets/ComponentRegistry.h"

#include <memory>

namespace engine {
class Asset;
}

namespace game {

struct PowerupConfig;

// Places a pickup on the player's patch every m_spawnPickupEvery seconds of game time while a run is
// under way (a pause holds the interval): a power-up picked by weight from the catalogue, unless the
// player has no use for it.
class PowerupsController : public engine::Component {
    ENGINE_COMPONENT(PowerupsController)

public:
    float m_spawnPickupEvery = 10.0f;
    float m_lastPickupSpawnTime = 0.0f; // kept across runs

    void Describe(engine::FieldVisitor& v) override;
    void Update() override;

    static GameState GetGameState();
    // On the patch under the player; nothing when the player is on none.
    static void SpawnPickup(const std::shared_ptr<const engine::Asset>& pickup, const PowerupConfig& config);

private:
    void HandlePickups();
    static bool IsNeeded(const PowerupConfig& config);
};

} // namespace game
