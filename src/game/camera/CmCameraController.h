#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class StateDrivenCamera;
}

namespace game {

// Points the whole rig at the current camera target (the player's car): the state-driven camera on
// this object follows and looks at it, and every framing without a target of its own inherits it.
class CmCameraController : public engine::Component {
    ENGINE_COMPONENT(CmCameraController)

public:
    void OnEnable() override;
    void OnDisable() override;

    void OnChangeTarget(engine::Transform* target);
    // Null before any target was announced, or once it is destroyed.
    engine::Transform* GetActiveCameraTarget() const { return m_target.Get(); }

private:
    void Subscribe(bool add);

    engine::Ref<engine::Transform> m_target;
    engine::Ref<engine::StateDrivenCamera> m_camera; // found on this object at the first target change
};

} // namespace game
