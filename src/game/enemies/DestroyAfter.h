#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace game {

// Removes its object a set time of game time after it wakes: for effects nobody else cleans up, such as
// the gatling gun's tracers and flashes, which pile up under the muzzle otherwise.
class DestroyAfter : public engine::Component {
    ENGINE_COMPONENT(DestroyAfter)

public:
    float Seconds = 1.0f; // game time

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
};

} // namespace game
