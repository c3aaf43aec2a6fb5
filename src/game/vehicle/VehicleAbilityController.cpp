#include "game/vehicle/VehicleAbilityController.h"

#include "game/core/AbilityData.h"
#include "game/core/Events.h"
#include "game/core/SlowmoData.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

#include <stdexcept>
#include <string>

namespace game {
namespace {

const char* const kFlippingLayer = "Ignore Collision";
const char* const kDrivingLayer = "Player";
constexpr float kSlowmoSpeed = 0.25f;

AbilityData FlipData() {
    return AbilityData(Ability::Flip, VehicleAbilityController::kHudPulse, true);
}

} // namespace

void VehicleAbilityController::Describe(engine::FieldVisitor& v) {
    v.Field("m_body", m_body);
    v.Field("m_collider", m_collider);
    v.Field("m_curve", m_curve);
}

// A template without the parts to flip keeps the car on the road and says so once.
void VehicleAbilityController::Awake() {
    m_broken = !m_body || !m_collider;
    if (m_broken) {
        engine::Log::Error("{}: the Flip needs m_body and m_collider", DebugName());
    }
}

void VehicleAbilityController::OnEnable() {
    Subscribe(true);
}

void VehicleAbilityController::OnDisable() {
    Subscribe(false);
}

void VehicleAbilityController::Subscribe(bool add) {
    Events::OnAbilityButtonDown.SetSubscribed({this, &VehicleAbilityController::OnAbilityButtonDown}, add);
    // Pausing and resuming set the motion's state outright, so a repeated or unmatched one cannot leave
    // a Flip frozen for good.
    const Delegate<void()> pause(this, &VehicleAbilityController::OnGamePause);
    const Delegate<void()> resume(this, &VehicleAbilityController::OnGameResume);
    Events::OnGamePause = add ? Events::OnGamePause + pause : Events::OnGamePause - pause;
    Events::OnGameResume = add ? Events::OnGameResume + resume : Events::OnGameResume - resume;
}

void VehicleAbilityController::Update() {
    if (engine::Input::GetKeyDown(engine::Key::F)) {
        ActivateAbility();
    }
}

void VehicleAbilityController::OnAbilityButtonDown(bool) {
    ActivateAbility();
}

// Only while the run is being played (not paused, not in the menus) with the car in one piece, and
// only once at a time: a motion that is made but has not started yet counts as running.
bool VehicleAbilityController::CanFlip() const {
    return !m_broken && !m_abilityActivated && !m_Sequence.IsActive() &&
           Events::GetGameState() == GameState::Start && Events::GetPlayerHealth() > 0.0f;
}

void VehicleAbilityController::ActivateAbility() {
    if (!CanFlip()) {
        return;
    }
    engine::Ref<VehicleAbilityController> self(this);
    Events::ActivateSlomo(SlowmoData(
        kFlipDuration, kSlowmoSpeed, &GetTransform(),
        [self] {
            if (self) {
                self->StartFlip();
            }
        },
        [self] {
            if (self) {
                self->EndFlip();
            }
        }));
}

void VehicleAbilityController::StartFlip() {
    engine::Ref<VehicleAbilityController> self(this);
    m_Sequence = engine::Tweens::NewSequence();
    m_Sequence.Join(engine::Tweens::LocalMoveY(*m_body, kFlipHeight, kFlipDuration).SetEase(m_curve))
        .Join(engine::Tweens::LocalRotateBy(*m_body, {0.0f, 0.0f, -360.0f}, kFlipDuration)
                  .SetEase(engine::Ease::InOutSine))
        .SetLink(GetGameObject())
        .OnStart([self] {
            if (!self) {
                return;
            }
            self->m_abilityActivated = true;
            Events::ActivateAbility(FlipData());
            Events::StartRechargeAbility(FlipData());
            self->SetColliderLayer(kFlippingLayer);
        })
        .OnUpdate([self] {
            if (self) {
                self->OnFlipUpdate();
            }
        })
        .OnComplete([self] {
            if (self) {
                self->m_elapsed = 0.0f;
                self->SetColliderLayer(kDrivingLayer);
            }
        });
}

// From the halfway point on the car collides again, though it may still be in the air.
void VehicleAbilityController::OnFlipUpdate() {
    m_elapsed = m_Sequence.ElapsedFraction();
    if (m_elapsed >= 0.5f) {
        SetColliderLayer(kDrivingLayer);
    }
}

// The recharge runs on real time: neither slow motion, pause nor a loss holds it up.
void VehicleAbilityController::EndFlip() {
    Events::DeactivateAbility(Ability::Flip);
    engine::Ref<VehicleAbilityController> self(this);
    engine::Tweens::DelayedCall(
        kRechargeSeconds,
        [self] {
            Events::CompleteRechargeAbility(FlipData());
            if (self) {
                self->m_abilityActivated = false;
            }
        },
        engine::UpdateClock::Real);
}

void VehicleAbilityController::SetColliderLayer(const char* layerName) {
    const int layer = engine::Layers::NameToLayer(layerName);
    if (layer < 0) {
        throw std::logic_error(std::string("no physics layer is named \"") + layerName + "\"");
    }
    m_collider->GetGameObject().SetLayer(layer);
}

void VehicleAbilityController::OnGamePause() {
    m_Sequence.Pause();
}

void VehicleAbilityController::OnGameResume() {
    m_Sequence.Play();
}

} // namespace game
