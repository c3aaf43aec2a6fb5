/*
 * Keeps a live camera listed in the world's VirtualCameraRegistry from OnEnable to OnDisable; a
 * class overriding either hook must call the version here as well.
 */
#include "engine/camera/VirtualCameraBase.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void VirtualCameraBase::Describe(FieldVisitor& v) {
    v.Field("Priority", Priority);
    v.Field("Follow", Follow);
    v.Field("LookAt", LookAt);
}

void VirtualCameraBase::OnEnable() {
    GetWorld().Service<VirtualCameraRegistry>().Add(*this);
}

void VirtualCameraBase::OnDisable() {
    if (auto* registry = GetWorld().FindService<VirtualCameraRegistry>()) {
        registry->Remove(*this);
    }
}

// The search starts at the parent, so a rig does not count as being inside itself.
bool VirtualCameraBase::IsInsideRig() const {
    const Transform* parent = GetTransform().Parent();
    return parent && parent->GetGameObject().GetComponentInParent<StateDrivenCamera>() != nullptr;
}

} // namespace engine
