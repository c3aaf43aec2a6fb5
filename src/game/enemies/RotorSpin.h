#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Types.h"

namespace game {

// Turns its object about one of its own axes at a steady rate of game time: a helicopter's rotors.
class RotorSpin : public engine::Component {
    ENGINE_COMPONENT(RotorSpin)

public:
    engine::Vector3 Axis{0.0f, 1.0f, 0.0f}; // local
    float DegreesPerSecond = 1080.0f;

    void Describe(engine::FieldVisitor& v) override;
    void Update() override;
};

} // namespace game
