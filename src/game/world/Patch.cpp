/*
 * Places pickups on a patch's points and frees the points again when the pickups go. SpawnPickup
 * marks the point as occupied, adds an entry to m_spawnedPickups and gives the pickup a callback.
 * That callback leads to OnPickupConsumed, which finds the point by position and undoes both
 * records. The flag and the entry have to change together, or a point would be reused too early or
 * never.
 */
#include "game/world/Patch.h"

#include "game/pickups/BasePickupController.h"
#include "game/world/EnvTrigger.h"
#include "game/world/PickupSpawnPoint.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace game {

void patch::Describe(engine::FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("front", front);
    v.Field("rear", rear);
    v.Field("topLeft", topLeft);
    v.Field("rearLeft", rearLeft);
    v.Field("topRight", topRight);
    v.Field("rearRight", rearRight);
    v.Field("m_pickupPoints", m_pickupPoints);
}

void patch::SpawnPickup(const std::shared_ptr<const engine::Asset>& pickup, const PowerupConfig& config) {
    if (!pickup) {
        throw std::invalid_argument(GetGameObject().Name() + ": no pickup template to place");
    }
    for (const engine::Ref<PickupSpawnPoint>& point : m_pickupPoints) {
        // Empty references in the list are passed over like taken points, so gaps left in the
        // template do no harm to the search.
        if (!point || point->IsOccupied) {
            continue;
        }
        const engine::Transform& at = point->GetTransform();
        engine::GameObject* placed =
            engine::Instantiate(*pickup, &GetTransform(), at.Position(), at.Rotation());
        if (!placed) {
            throw std::runtime_error(GetGameObject().Name() + ": the pickup \"" + pickup->Path() +
                                     "\" could not be built");
        }
        auto* controller = placed->GetComponent<BasePickupController>();
        if (!controller) {
            // The instance is removed before throwing, and the point has not been marked yet, so a
            // wrong template leaves the patch as it was.
            GetWorld().DestroyImmediate(*placed);
            throw std::invalid_argument(GetGameObject().Name() + ": \"" + pickup->Path() +
                                        "\" has no pickup controller on its root");
        }
        // Both records are made before Initialize, so that a report arriving during that call
        // would already find its entry.
        point->IsOccupied = true;
        m_spawnedPickups.push_back({point, pickup});
        // The pickup keeps this callback, so it holds a Ref that is tested on use, in case the
        // patch is gone by then.
        engine::Ref<patch> self(this);
        controller->Initialize(config, [self](engine::Vector3 position, bool value) {
            if (self) {
                self->OnPickupConsumed(position, value);
            }
        });
        return;
    }
}

// Whether it was collected or expired, a pickup frees its point alike.
void patch::OnPickupConsumed(engine::Vector3 position, bool) {
    auto point =
        std::find_if(m_pickupPoints.begin(), m_pickupPoints.end(), [position](const auto& candidate) {
            // The comparison is exact, with no tolerance, so the pickup has to report the point's
            // current position and not one taken before an origin shift.
            return candidate && candidate->GetTransform().Position() == position;
        });
    if (point == m_pickupPoints.end()) {
        return;
    }
    auto spawned = std::find_if(m_spawnedPickups.begin(), m_spawnedPickups.end(),
                                [&point](const SpawnedPickup& entry) { return entry.Point == *point; });
    // A point can be flagged without an entry here; such a point was not filled by this patch, and
    // its flag is left alone.
    if (spawned == m_spawnedPickups.end()) {
        return;
    }
    (*point)->IsOccupied = false;
    m_spawnedPickups.erase(spawned);
}

// Answers from this patch's own entries, not from the point's flag.
bool patch::IsOccupied(const PickupSpawnPoint& point) const {
    return std::any_of(m_spawnedPickups.begin(), m_spawnedPickups.end(),
                       [&point](const SpawnedPickup& entry) { return entry.Point.Get() == &point; });
}

} // namespace game
