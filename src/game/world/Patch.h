#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

#include <memory>
#include <vector>

namespace engine {
class Asset;
}

namespace game {

class EnvTrigger;
class PickupSpawnPoint;
struct PowerupConfig;

// The root of every patch template: its eight edge and corner triggers, and the pickup points on its
// surface with what was placed on each.
class patch : public engine::Component {
    ENGINE_COMPONENT(patch)

public:
    engine::Ref<EnvTrigger> left, right, front, rear;
    engine::Ref<EnvTrigger> topLeft, rearLeft, topRight, rearRight;
    std::vector<engine::Ref<PickupSpawnPoint>> m_pickupPoints; // in placement order

    void Describe(engine::FieldVisitor& v) override;

    // Places an instance of `pickup` on the first free point and hands it `config` and this patch's
    // report; nothing when every point is taken. Throws std::invalid_argument when the template's root
    // is not a pickup.
    void SpawnPickup(const std::shared_ptr<const engine::Asset>& pickup, const PowerupConfig& config);
    // A placed pickup went (collected or expired): frees the point standing exactly at `position`.
    void OnPickupConsumed(engine::Vector3 position, bool value);

    bool IsOccupied(const PickupSpawnPoint& point) const;

private:
    struct SpawnedPickup {
        engine::Ref<PickupSpawnPoint> Point;
        std::shared_ptr<const engine::Asset> Template;
    };

    std::vector<SpawnedPickup> m_spawnedPickups; // one per occupied point
};

} // namespace game
