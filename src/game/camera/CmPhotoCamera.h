#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"

namespace game {

// The free-flying camera of photo mode: WASD, Q and E fly it, the right mouse button looks around,
// left shift speeds it up and the wheel changes the boost. It keeps the virtual camera's behaviour and
// has no targets of its own, so what it shows is the transform it flies. Everything runs on real time,
// so it flies while the game is paused.
class CmPhotoCamera : public engine::VirtualCamera {
    ENGINE_COMPONENT(CmPhotoCamera)

public:
    // A pose as angles and a position, so yaw and pitch can be added to freely.
    struct CameraState {
        float yaw = 0.0f; // degrees
        float pitch = 0.0f;
        float roll = 0.0f;
        float x = 0.0f; // world position
        float y = 0.0f;
        float z = 0.0f;

        void SetFromTransform(const engine::Transform& t);
        // Moves by `translation` given in the pose's own orientation.
        void Translate(engine::Vector3 translation);
        // Fractions are clamped to 0..1.
        void LerpTowards(const CameraState& target, float positionLerpPct, float rotationLerpPct);
        void UpdateTransform(engine::Transform& t) const;
    };

    static constexpr float kScrollBoostPerNotch = 0.2f;
    static constexpr float kShiftSpeedFactor = 10.0f;

    // Movement settings.
    float boost = 3.5f;            // speed is 2^boost units per second; the wheel changes it
    float positionLerpTime = 0.2f; // seconds of real time to close 99 % of the way to the target position
    // Rotation settings.
    engine::AnimationCurve mouseSensitivityCurve{{{0.0f, 0.5f, 0.0f, 5.0f}, {1.0f, 2.5f, 0.0f, 0.0f}}};
    float rotationLerpTime = 0.01f; // seconds of real time to close 99 % of the way to the target rotation
    bool invertY = false;           // mouse up looks up instead of down
    engine::Ref<engine::Transform> m_defaultTransform; // the pose each activation starts from

    CmPhotoCamera() { InheritTargets = false; }

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

    const CameraState& TargetPose() const { return m_TargetCameraState; }
    const CameraState& ShownPose() const { return m_InterpolatingCameraState; }

    // The sum of the directions whose keys are held, in the camera's own axes.
    static engine::Vector3 GetInputTranslationDirection();

private:
    void UpdateCursor() const;
    void Look();

    CameraState m_TargetCameraState;
    CameraState m_InterpolatingCameraState;
};

} // namespace game
