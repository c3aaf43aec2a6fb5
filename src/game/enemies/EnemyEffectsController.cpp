#include "game/enemies/EnemyEffectsController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace game {

void EnemyEffectsController::Describe(engine::FieldVisitor& v) {
    BaseEffectsController::Describe(v);
    v.Field("m_pursuer", m_pursuer);
    v.Field("m_tags", m_tags);
}

void EnemyEffectsController::Start() {
    BaseEffectsController::Start();
    IgnoreOwnColliders();
}

// The ball rolls inside the body's hull; neither may knock the other.
void EnemyEffectsController::IgnoreOwnColliders() {
    const std::vector<engine::Collider*> colliders = Pursuer().GetComponentsInChildren<engine::Collider>();
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            engine::Physics::IgnoreCollision(*colliders[i], *colliders[j]);
        }
    }
}

engine::GameObject& EnemyEffectsController::Pursuer() {
    return m_pursuer ? *m_pursuer : GetGameObject();
}

bool EnemyEffectsController::IsDeadly(std::string_view tag) const {
    return std::find(m_tags.begin(), m_tags.end(), tag) != m_tags.end();
}

// Only the first deadly contact counts; the wreck ignores the rest.
void EnemyEffectsController::OnCollisionEnter(const engine::Collision& collision) {
    const std::string& tag = collision.Collider->GetGameObject().Tag();
    if (m_isDead || !IsDeadly(tag)) {
        return;
    }
    m_isDead = true;
    StartRoutine(Destruction(tag == kPlayerTag));
}

// The wait tests the health read after the ram's damage less the damage once more, so a ram that leaves
// the player at 10 or less holds the explosion for a second.
engine::Routine EnemyEffectsController::Destruction(bool rammedPlayer) {
    PlayDust(false);
    Freeze(true);
    Events::UpdateKillCount(1);
    if (rammedPlayer) {
        Events::DealDamage(kRamDamage);
        if (Events::GetPlayerHealth() - kRamDamage <= 0.0f) {
            co_await engine::Wait::Seconds(kFatalRamWait);
        }
    }
    engine::GameObject& pursuer = Pursuer();
    if (engine::GameObject* explosion = SpawnExplosion(pursuer.GetTransform().Parent())) {
        GetWorld().Destroy(*explosion, kExplosionLifetime);
    }
    if (m_vehicleBody) {
        m_vehicleBody->SetActive(false);
    }
    pursuer.SetActive(false);
    GetWorld().Destroy(pursuer, kWreckLifetime);
}

} // namespace game
