#include "game/camera/CmFovListner.h"

#include "game/core/Events.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kFramedAspect = 16.0f / 9.0f; // the screen shape the vehicles' lenses were chosen on
constexpr float kWidestFov = 80.0f;           // degrees; wider than this the vehicle looks bent

// The vertical field of view that shows as much across as `fov` shows on a 16:9 screen: narrower
// screens (portrait phones) widen it, so the vehicle still fits side to side.
float ForScreen(float fov) {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (width <= 0.0f || height <= 0.0f || width / height >= kFramedAspect) {
        return fov;
    }
    const float halfTan = std::tan(fov * engine::kDegToRad * 0.5f) * kFramedAspect / (width / height);
    return std::min(kWidestFov, 2.0f * std::atan(halfTan) / engine::kDegToRad);
}

} // namespace

void CmFovListner::Describe(engine::FieldVisitor& v) {
    v.Field("m_camera", m_camera);
}

void CmFovListner::OnEnable() {
    Events::OnChangeCameraFOV.Subscribe({this, &CmFovListner::OnChangeCameraFOV});
}

void CmFovListner::OnDisable() {
    Events::OnChangeCameraFOV.Unsubscribe({this, &CmFovListner::OnChangeCameraFOV});
}

void CmFovListner::Start() {
    if (!m_camera) {
        engine::Log::Error("{}: m_camera is not set, so no lens follows the requested field of view",
                           DebugName());
        return;
    }
    m_fov = m_camera->FieldOfView;
}

// Closes the share clamp01(dt) of the gap each frame: about 63 % a second at high frame rates.
void CmFovListner::Update() {
    if (!m_camera) {
        return;
    }
    const float fov = m_camera->FieldOfView;
    m_camera->FieldOfView = fov + (ForScreen(m_fov) - fov) * engine::Clamp01(engine::Time::DeltaTime());
}

} // namespace game
