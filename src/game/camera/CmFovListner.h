#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// Eases one virtual camera's lens towards the last field of view asked for (the shop asks for each
// vehicle's own, chosen on a 16:9 screen; a narrower screen widens it to show as much across). The
// easing runs on game time, so it stands still while the game is paused.
class CmFovListner : public engine::Component {
    ENGINE_COMPONENT(CmFovListner)

public:
    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void OnChangeCameraFOV(float fov) { m_fov = fov; }
    float TargetFov() const { return m_fov; }

private:
    float m_fov = 7.5f; // degrees to ease towards; the camera's own on the first frame
    engine::Ref<engine::VirtualCamera> m_camera;
};

} // namespace game
