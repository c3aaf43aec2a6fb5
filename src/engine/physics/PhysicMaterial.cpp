/*
 * Describes a surface material's friction and bounce fields to a visitor and reduces the values of
 * two touching materials to one.
 */
#include "engine/physics/PhysicMaterial.h"

#include "engine/assets/FieldVisitor.h"

#include <algorithm>

namespace engine {

void PhysicMaterial::Describe(FieldVisitor& visitor) {
    visitor.Field("DynamicFriction", DynamicFriction);
    visitor.Field("StaticFriction", StaticFriction);
    visitor.Field("Bounciness", Bounciness);
    visitor.Field("FrictionCombine", FrictionCombine);
    visitor.Field("BounceCombine", BounceCombine);
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    // The larger enumerator wins, so the enum's order is the priority: 0.2 with Average against
    // 0.8 with Maximum gives 0.8.
    switch (std::max(modeA, modeB)) {
    case PhysicMaterialCombine::Minimum:
        return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
        return a * b;
    case PhysicMaterialCombine::Maximum:
        return std::max(a, b);
    case PhysicMaterialCombine::Average:
        break;
    }
    return (a + b) * 0.5f;
}

} // namespace engine
