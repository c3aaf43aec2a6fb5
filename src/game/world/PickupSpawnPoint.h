#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace game {

// Where a pickup is placed on a patch: this object's world position and rotation.
class PickupSpawnPoint : public engine::Component {
    ENGINE_COMPONENT(PickupSpawnPoint)

public:
    bool IsOccupied = false;
};

} // namespace game
