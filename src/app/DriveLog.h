#pragma once

#include "game/data/Enums.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace engine {
class Transform;
}
namespace game {
class PatchController;
}

namespace app {

// Writes down a run's drive for the summary line: "distance" (units the player's car covered over the
// ground), "patches" (patches placed), "origin_shifts" (times the world was moved back to the origin)
// "car_position", and "pickups_placed" and "pickups_collected" (pickups put on the road and taken by the
// player's car). A shift shows as a jump of the car far beyond what it can drive in a frame; that
// frame adds no distance, and neither does the move to a new car.
class DriveLog : public engine::Component {
public:
    // More than a car covers in a frame at any speed, and far less than a shift of the world.
    static constexpr float kShiftJump = 200.0f;

    std::string_view TypeName() const override { return "DriveLog"; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    double Distance() const { return m_distance; }
    int OriginShifts() const { return m_shifts; }
    int Patches() const;
    int PickupsPlaced() const { return m_pickupsPlaced; }
    int PickupsCollected() const { return m_pickupsCollected; }

private:
    void Report(engine::Vector3 position) const;
    void OnPickupPlaced(game::Powerup) { ++m_pickupsPlaced; }
    void OnPickupCollected(game::Powerup) { ++m_pickupsCollected; }

    engine::Ref<game::PatchController> m_patches;
    engine::Ref<engine::Transform> m_player; // a new car (a restart) starts a new stretch
    bool m_hasLast = false;
    engine::Vector3 m_last{0.0f};
    double m_distance = 0.0;
    int m_shifts = 0;
    int m_pickupsPlaced = 0;
    int m_pickupsCollected = 0;
};

} // namespace app
