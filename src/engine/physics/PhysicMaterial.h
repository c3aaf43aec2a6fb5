#pragma once

#include "engine/core/Enum.h"

namespace engine {

class FieldVisitor;

// How the values of two touching materials become one. When the two materials ask for different
// modes, the later one in this list wins (Maximum over Multiply over Minimum over Average).
ENGINE_ENUM(PhysicMaterialCombine, Average, Minimum, Multiply, Maximum)

// Surface properties of a collider. Game code may change them every physics tick: each contact
// reads them afresh in the next step.
class PhysicMaterial {
public:
    float DynamicFriction = 0.6f; // while the surfaces slide over each other
    float StaticFriction = 0.6f;  // while they are at rest against each other
    float Bounciness = 0.0f;      // 0 keeps no normal speed, 1 keeps it all
    PhysicMaterialCombine FrictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine BounceCombine = PhysicMaterialCombine::Average;

    void Describe(FieldVisitor& visitor);

    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

} // namespace engine
