#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Types.h"

namespace game {

// Floats its object up and down and turns it about the vertical, so a pickup catches the eye from the
// chase camera. Goes on the pickup's body, never on its root: the patch finds a pickup's point by the
// root's position.
class PickupBob : public engine::Component {
    ENGINE_COMPONENT(PickupBob)

public:
    float Height = 0.25f;    // above and below the resting point
    float BobSeconds = 1.6f; // one full rise and fall
    float SpinDegreesPerSecond = 90.0f;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    engine::Vector3 m_rest{0.0f};
    float m_elapsed = 0.0f;
};

} // namespace game
