/*
 * Holds the car's armour and health and publishes their new values through Events. While enabled
 * it takes damage, pickups and the rewarded continue from the hub and answers queries for both
 * values. Every change is clamped to 0..kFull before it is stored and announced.
 */
#include "game/vehicle/VehicleHealthController.h"

#include "game/core/Events.h"

#include "engine/math/VectorMath.h"

namespace game {
namespace {

float ClampPoints(float value) {
    return engine::Clamp(value, 0.0f, VehicleHealthController::kFull);
}

} // namespace

void VehicleHealthController::OnEnable() {
    Subscribe(true);
}

void VehicleHealthController::OnDisable() {
    Subscribe(false);
}

void VehicleHealthController::Subscribe(bool add) {
    Events::OnDealDamage.SetSubscribed({this, &VehicleHealthController::OnDealDamage}, add);
    Events::OnIncreaseHealth.SetSubscribed({this, &VehicleHealthController::OnIncreaseHealth}, add);
    Events::OnIncreaseArmour.SetSubscribed({this, &VehicleHealthController::OnIncreaseArmour}, add);
    Events::OnGetPlayerHealth.SetSubscribed({this, &VehicleHealthController::GetPlayerHealth}, add);
    Events::OnGetPlayerArmour.SetSubscribed({this, &VehicleHealthController::GetPlayerArmour}, add);
    const Delegate<void()> continued(this, &VehicleHealthController::OnGameContinueRewarded);
    Events::OnGameContinueRewarded =
        add ? Events::OnGameContinueRewarded + continued : Events::OnGameContinueRewarded - continued;
}

// The HUD shows the starting values.
void VehicleHealthController::Start() {
    Events::UpdateArmour(m_armour);
    Events::UpdateHealth(m_health);
}

// Health 0 is announced once per wreck: a wrecked car takes no further damage.
void VehicleHealthController::OnDealDamage(float damage) {
    // With armour 30 and a hit of 50, armour drops to 0 and the remaining 20 takes health from 100
    // to 80.
    if (m_armour > 0.0f) {
        const float absorbed = m_armour;
        m_armour = ClampPoints(absorbed - damage);
        Events::UpdateArmour(m_armour);
        // Subtracts the armour from before the hit, since m_armour has already been lowered.
        damage -= absorbed;
        // A hit equal to the armour also ends here, with health neither changed nor announced.
        if (damage <= 0.0f) {
            return;
        }
    }
    if (m_health > 0.0f) {
        m_health = ClampPoints(m_health - damage);
        Events::UpdateHealth(m_health);
    }
}

// Points above kFull are lost: 90 plus 25 gives 100.
void VehicleHealthController::OnIncreaseHealth(float amount) {
    m_health = ClampPoints(m_health + amount);
    Events::UpdateHealth(m_health);
}

void VehicleHealthController::OnIncreaseArmour(float amount) {
    m_armour = ClampPoints(m_armour + amount);
    Events::UpdateArmour(m_armour);
}

// Goes through the hub so that other subscribers, such as the damage smoke, react too.
void VehicleHealthController::DebugDamage(float damage) {
    Events::DealDamage(damage);
}

// Armour is not restored by a continue.
void VehicleHealthController::OnGameContinueRewarded() {
    // Health above 0 also lets OnDealDamage take health again.
    m_health = kFull;
    Events::UpdateHealth(m_health);
}

} // namespace game
