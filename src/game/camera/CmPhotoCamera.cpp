/*
 * Flies a camera by keeping two poses: input moves the target pose at once, and the interpolating
 * pose eases after it and is written to the transform. Enabling sets both to the same start. Each
 * update then handles the cursor, the look and the movement in that order, before easing the shown
 * pose.
 */
#include "game/camera/CmPhotoCamera.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {
namespace {

constexpr float kLogResidual = -4.605171f; // ln(0.01): the lerp times cover 99 % of the gap

// Share of the gap to close this frame so that `lerpTime` covers 99 % of it at any frame rate.
float LerpPercent(float lerpTime, float deltaTime) {
    // Also keeps the division below from meeting zero; a share of 1 snaps straight to the target.
    if (lerpTime <= 0.0f) {
        return 1.0f;
    }
    // With a lerpTime of 0.2 s, a 0.1 s frame gives 1 - exp(-2.303), about 0.9. Two such frames
    // leave 0.1 * 0.1 = 0.01 of the gap, the same as one frame of 0.2 s.
    return 1.0f - std::exp(kLogResidual / lerpTime * deltaTime);
}

} // namespace

void CmPhotoCamera::CameraState::SetFromTransform(const engine::Transform& t) {
    const engine::Vector3 angles = t.EulerAngles();
    const engine::Vector3 position = t.Position();
    pitch = angles.x;
    yaw = angles.y;
    roll = angles.z;
    x = position.x;
    y = position.y;
    z = position.z;
}

void CmPhotoCamera::CameraState::Translate(engine::Vector3 translation) {
    const engine::Vector3 moved = engine::Euler(pitch, yaw, roll) * translation;
    x += moved.x;
    y += moved.y;
    z += moved.z;
}

void CmPhotoCamera::CameraState::LerpTowards(const CameraState& target, float positionLerpPct,
                                             float rotationLerpPct) {
    // Angles are eased as plain numbers, with no wrapping at 360: from 350 to 370 the yaw turns 20
    // degrees onwards. This works because looking around only adds to the target's angles and
    // never normalises them.
    yaw = engine::Lerp(yaw, target.yaw, rotationLerpPct);
    pitch = engine::Lerp(pitch, target.pitch, rotationLerpPct);
    roll = engine::Lerp(roll, target.roll, rotationLerpPct);
    x = engine::Lerp(x, target.x, positionLerpPct);
    y = engine::Lerp(y, target.y, positionLerpPct);
    z = engine::Lerp(z, target.z, positionLerpPct);
}

void CmPhotoCamera::CameraState::UpdateTransform(engine::Transform& t) const {
    t.SetEulerAngles({pitch, yaw, roll});
    t.SetPosition({x, y, z});
}

void CmPhotoCamera::Describe(engine::FieldVisitor& v) {
    engine::VirtualCamera::Describe(v);
    v.Field("boost", boost);
    v.Field("positionLerpTime", positionLerpTime);
    v.Field("mouseSensitivityCurve", mouseSensitivityCurve);
    v.Field("rotationLerpTime", rotationLerpTime);
    v.Field("invertY", invertY);
    v.Field("m_defaultTransform", m_defaultTransform);
}

void CmPhotoCamera::OnEnable() {
    engine::VirtualCamera::OnEnable();
    if (!m_defaultTransform) {
        engine::Log::Error("{}: m_defaultTransform is not set; flying from where the camera stands",
                           DebugName());
    }
    // Both poses start equal, so an activation begins at the start pose without gliding in from
    // where the last flight ended.
    const engine::Transform& start = m_defaultTransform ? *m_defaultTransform : GetTransform();
    m_TargetCameraState.SetFromTransform(start);
    m_InterpolatingCameraState.SetFromTransform(start);
}

engine::Vector3 CmPhotoCamera::GetInputTranslationDirection() {
    using engine::Input;
    using engine::Key;
    engine::Vector3 direction{0.0f};
    const std::pair<Key, engine::Vector3> moves[] = {
        {Key::W, {0.0f, 0.0f, 1.0f}}, {Key::S, {0.0f, 0.0f, -1.0f}}, {Key::A, {-1.0f, 0.0f, 0.0f}},
        {Key::D, {1.0f, 0.0f, 0.0f}}, {Key::Q, {0.0f, -1.0f, 0.0f}}, {Key::E, {0.0f, 1.0f, 0.0f}},
    };
    // Opposite keys cancel out. The sum is not normalised, so W and D together give a length of
    // about 1.41.
    for (const auto& [key, move] : moves) {
        if (Input::GetKey(key)) {
            direction += move;
        }
    }
    return direction;
}

void CmPhotoCamera::UpdateCursor() const {
    using engine::Input;
    // The lock changes only on the frames where the button goes down or up, while Look runs for as
    // long as it is held.
    if (Input::GetMouseButtonDown(engine::MouseButton::Right)) {
        Input::SetCursorLock(engine::CursorLockMode::Locked);
    }
    if (Input::GetMouseButtonUp(engine::MouseButton::Right)) {
        Input::SetCursorVisible(true);
        Input::SetCursorLock(engine::CursorLockMode::None);
    }
}

void CmPhotoCamera::Look() {
    using engine::Input;
    if (!Input::GetMouseButton(engine::MouseButton::Right)) {
        return;
    }
    const engine::Vector2 mouse{Input::GetAxis("Mouse X"),
                                Input::GetAxis("Mouse Y") * (invertY ? 1.0f : -1.0f)};
    // The curve is read at the length of the whole mouse movement, so one factor scales both axes
    // and the direction of the movement is kept.
    const float factor = mouseSensitivityCurve.Evaluate(glm::length(mouse));
    m_TargetCameraState.yaw += mouse.x * factor;
    m_TargetCameraState.pitch += mouse.y * factor;
}

void CmPhotoCamera::Update() {
    using engine::Input;
    engine::VirtualCamera::Update();
    if (Input::GetKey(engine::Key::Escape)) {
        engine::Application::Quit(); // on a phone the back button is this key
    }
    const float deltaTime = engine::Time::UnscaledDeltaTime();
    UpdateCursor();
    Look();
    engine::Vector3 translation = GetInputTranslationDirection() * deltaTime;
    if (Input::GetKey(engine::Key::LeftShift)) {
        translation *= kShiftSpeedFactor;
    }
    boost += Input::MouseScrollDelta().y * kScrollBoostPerNotch;
    // At the default boost of 3.5 one held key flies about 11.3 units per second, or 113 with
    // shift. A wheel notch adds 0.2 to the exponent, so five notches up double the speed.
    translation *= std::pow(2.0f, boost);
    // Comes after Look, so the movement already follows this frame's new orientation.
    m_TargetCameraState.Translate(translation);
    m_InterpolatingCameraState.LerpTowards(m_TargetCameraState, LerpPercent(positionLerpTime, deltaTime),
                                           LerpPercent(rotationLerpTime, deltaTime));
    m_InterpolatingCameraState.UpdateTransform(GetTransform());
}

} // namespace game
