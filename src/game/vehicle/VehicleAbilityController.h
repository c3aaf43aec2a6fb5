#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace game {

// The car's special ability, the Flip: the body leaps and rolls once about its length in slow motion,
// ignoring collisions for the first half of the roll, then the ability recharges on real time.
class VehicleAbilityController : public engine::Component {
    ENGINE_COMPONENT(VehicleAbilityController)

public:
    static constexpr float kFlipDuration = 1.0f;    // seconds of game time for the leap and roll
    static constexpr float kFlipHeight = 15.0f;     // units of local height at the top of the curve
    static constexpr float kRechargeSeconds = 5.0f; // of real time, after the slow motion ends
    static constexpr float kHudPulse = 0.5f;        // seconds per fade of the HUD's recharge icon

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    bool IsActivated() const { return m_abilityActivated; }
    // Elapsed share (0..1) of the running Flip motion.
    float Elapsed() const { return m_elapsed; }

    // Either change of the button starts a Flip when one may start.
    void OnAbilityButtonDown(bool isDown);
    void ActivateAbility();
    bool CanFlip() const;

private:
    void StartFlip();
    void EndFlip();
    void OnFlipUpdate();
    void SetColliderLayer(const char* layerName);
    void OnGamePause();
    void OnGameResume();
    void Subscribe(bool add);

    engine::Ref<engine::Transform> m_body;
    engine::Ref<engine::Collider> m_collider;
    engine::AnimationCurve m_curve; // time share to height share of the leap; rises and comes back to 0
    float m_elapsed = 0.0f;
    bool m_abilityActivated = false;
    engine::Sequence m_Sequence;
    bool m_broken = false; // the template left out the body or the collider
};

} // namespace game
