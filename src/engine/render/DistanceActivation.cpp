/*
 * Switches the target by comparing squared ground distances, leaving its state alone when there is
 * no main camera.
 */
#include "engine/render/DistanceActivation.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

void DistanceActivation::Describe(FieldVisitor& v) {
    v.Field("Target", Target);
    v.Field("Range", Range);
    v.Field("Margin", Margin);
}

void DistanceActivation::Update() {
    const Camera* camera = GetWorld().Service<Renderer>().MainCamera();
    if (!Target || !camera) {
        return;
    }
    const Vector3 offset = camera->GetTransform().Position() - GetTransform().Position();
    const float squared = offset.x * offset.x + offset.z * offset.z;
    const bool active = Target->ActiveSelf();
    // With the defaults, an inactive target returns at 1000 units and an active one stays until
    // beyond 1050.
    const float reach = active ? Range + Margin : Range;
    if ((squared <= reach * reach) != active) {
        Target->SetActive(!active);
    }
}

} // namespace engine
