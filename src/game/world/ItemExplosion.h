#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace game {

// A breakable roadside item: a vehicle (the player or a pursuer) that hits it breaks it.
class ItemExplosion : public engine::Component {
    ENGINE_COMPONENT(ItemExplosion)

public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

} // namespace game
