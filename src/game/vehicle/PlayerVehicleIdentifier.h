#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace engine {
class Transform;
}

namespace game {

// Marks the object whose transform is "the player" for everybody who aims at, chases or measures
// distance to the car: it answers the hub's player-transform query while it is active.
class PlayerVehicleIdentifier : public engine::Component {
    ENGINE_COMPONENT(PlayerVehicleIdentifier)

public:
    void OnEnable() override;
    void OnDisable() override;

    engine::Transform* GetPlayerTransform();
};

} // namespace game
