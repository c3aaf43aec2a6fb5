#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Keeps `Target` (usually a child holding a large piece of scenery) active only while the main camera
// is within `Range` of this object, measured on the ground plane. Far away, the target's renderers,
// colliders and components leave the frame's work, so scenery that grows without end (a world of
// tiles) costs a frame only where the camera is. It comes back once the camera is within Range again;
// leaving takes `Range` plus `Margin`, so a camera on the edge does not switch it every frame.
class DistanceActivation : public Component {
    ENGINE_COMPONENT(DistanceActivation)

public:
    Ref<GameObject> Target;
    float Range = 1000.0f;
    float Margin = 50.0f;

    void Describe(FieldVisitor& v) override;
    void Update() override;
};

} // namespace engine
