#include "game/vehicle/VehicleEffectsController.h"

#include "game/core/AbilityData.h"
#include "game/core/SlowmoData.h"
#include "game/data/DamageConfig.h"
#include "game/vehicle/VehicleHealthController.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/HighlightManager.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kWhiteSmokeArmour = 20.0f; // at or below this with full health, light smoke shows
constexpr float kDarkSmokeHealth = 40.0f;  // below this the car burns

void Show(const engine::Ref<engine::ParticleSystem>& smoke, bool visible) {
    if (!smoke) {
        return;
    }
    smoke->GetGameObject().SetActive(visible);
    if (visible) {
        smoke->Play();
    }
}

} // namespace

void VehicleEffectsController::Describe(engine::FieldVisitor& v) {
    BaseEffectsController::Describe(v);
    v.Field("m_whiteSmoke", m_whiteSmoke);
    v.Field("m_darkSmoke", m_darkSmoke);
    v.Field("m_fireSmoke", m_fireSmoke);
    v.Field("m_tags", m_tags);
}

void VehicleEffectsController::OnEnable() {
    BaseEffectsController::OnEnable();
    Subscribe(true);
}

void VehicleEffectsController::OnDisable() {
    BaseEffectsController::OnDisable();
    Subscribe(false);
}

void VehicleEffectsController::Subscribe(bool add) {
    Events::OnUpdateHealth.SetSubscribed({this, &VehicleEffectsController::OnUpdateHealth}, add);
    Events::OnActivateAbility.SetSubscribed({this, &VehicleEffectsController::OnActivateAbility}, add);
    Events::OnDeactivateAbility.SetSubscribed({this, &VehicleEffectsController::OnDeactivateAbility}, add);
    Events::OnDealDamage.SetSubscribed({this, &VehicleEffectsController::DamageParticles}, add);
    const Delegate<void()> continued(this, &VehicleEffectsController::OnGameContinueRewarded);
    Events::OnGameContinueRewarded =
        add ? Events::OnGameContinueRewarded + continued : Events::OnGameContinueRewarded - continued;
}

bool VehicleEffectsController::CanInteract(std::string_view targetTag) const {
    return std::find(m_tags.begin(), m_tags.end(), targetTag) != m_tags.end();
}

// Every obstacle the car hits goes away: a destructible one at once (the car drives through it), a solid
// one after the car has stopped against it.
void VehicleEffectsController::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider& other = *collision.Collider;
    const std::string& tag = other.GetGameObject().Tag();
    if (!CanInteract(tag)) {
        return;
    }
    const float health = Events::GetPlayerHealth();
    if (health <= 0.0f) {
        return;
    }
    const ObstacleInfo* obstacle = Configs::Get(Configs::DamageConfig).GetObstacle(tag);
    if (!obstacle) {
        engine::Log::Warning("{}: DamageConfig has no obstacle \"{}\"; the contact is ignored", DebugName(),
                             tag);
        return;
    }
    const float damage = obstacle->Destructible ? static_cast<float>(obstacle->Damage) : kSolidDamage;
    if (!other.Enabled()) {
        return; // handled at an earlier contact
    }
    if (collision.Rigidbody) {
        collision.Rigidbody->SetIsKinematic(true);
    }
    other.SetEnabled(!obstacle->Destructible);
    engine::GameObject& struck =
        collision.Rigidbody ? collision.Rigidbody->GetGameObject() : other.GetGameObject();
    StartRoutine(HitObstacle(&struck, damage, health, obstacle->Destructible));
}

// The fatal test reads health from before this hit and ignores armour, so a hit that armour absorbs can
// still hold the obstacle for a second.
engine::Routine VehicleEffectsController::HitObstacle(engine::Ref<engine::GameObject> struck, float damage,
                                                      float healthBefore, bool destructible) {
    if (!CanInteract(struck->Tag())) {
        co_await engine::Wait::NextFrame();
    }
    Events::DealDamage(damage);
    if (healthBefore - damage <= 0.0f) {
        co_await engine::Wait::Seconds(1.0);
        if (struck) {
            struck->SetActive(false);
        }
    }
    ExplodeAtCar();
    if (!destructible) {
        co_await engine::Wait::NextFrame();
    }
    if (struck) {
        struck->SetActive(false);
    }
}

void VehicleEffectsController::DamageParticles(float) {
    const float armour = Events::GetPlayerArmour();
    const float health = Events::GetPlayerHealth();
    if (health >= VehicleHealthController::kFull && armour > kWhiteSmokeArmour) {
        Show(m_whiteSmoke, false);
        Show(m_darkSmoke, false);
        Show(m_fireSmoke, false);
    } else if (health >= VehicleHealthController::kFull) {
        Show(m_whiteSmoke, true);
    } else if (health >= kDarkSmokeHealth) {
        Show(m_whiteSmoke, false);
        Show(m_darkSmoke, true);
    } else if (health > 0.0f) {
        Show(m_darkSmoke, false);
        Show(m_fireSmoke, true);
    }
}

// The slow motion runs the wreck at once and declares the loss when it ends, 6 s of real time later.
void VehicleEffectsController::OnUpdateHealth(float health) {
    if (health > 0.0f) {
        return;
    }
    engine::Ref<VehicleEffectsController> self(this);
    Events::ActivateSlomo(SlowmoData(
        kWreckSlowmo, kWreckSlowmo, &GetTransform(),
        [self] {
            if (self) {
                self->StartRoutine(self->Wreck());
            }
        },
        [] { Events::DoFireGameLose(); }));
}

// In game time, which the slow motion stretches.
engine::Routine VehicleEffectsController::Wreck() {
    engine::HighlightManager::Instance().SetEnabled(false);
    co_await engine::Wait::Seconds(kCaptureDelay);
    Events::TakeScreenshot();
    Freeze(true);
    co_await engine::Wait::Seconds(kExplosionDelay);
    ExplodeAtCar();
    PlayDust(false);
    if (m_vehicleBody) {
        m_vehicleBody->SetActive(false);
    }
}

void VehicleEffectsController::ExplodeAtCar() {
    if (engine::GameObject* explosion = SpawnExplosion()) {
        GetWorld().Destroy(*explosion, kExplosionLifetime);
    }
}

// The damage smoke stays as it was until the next hit.
void VehicleEffectsController::OnGameContinueRewarded() {
    PlayDust(true);
    if (m_vehicleBody) {
        m_vehicleBody->SetActive(true);
    }
    Freeze(false);
}

} // namespace game
