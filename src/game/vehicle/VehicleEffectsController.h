#pragma once

#include "game/vehicle/ArcadeVehicleController.h"
#include "game/vehicle/BaseEffectsController.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Collider;
struct Collision;
} // namespace engine

namespace game {

struct AbilityData;

// The player's car reacting to the world: dust while drifting, damage smoke that darkens and catches
// fire as health falls, the obstacle contact rules, and the wreck when health reaches 0 (slow motion,
// screenshot, freeze, explosion, then the loss), which a rewarded continue undoes.
class VehicleEffectsController : public BaseEffectsController<ArcadeVehicleController> {
    ENGINE_COMPONENT(VehicleEffectsController)

public:
    static constexpr float kWreckSlowmo = 3.0f;    // seconds of real time per half of the wreck's slow motion
    static constexpr float kCaptureDelay = 0.1f;   // seconds of game time from the wreck to the screenshot
    static constexpr float kExplosionDelay = 1.0f; // seconds of game time from the freeze to the explosion
    static constexpr float kExplosionLifetime = 3.0f; // seconds of game time
    static constexpr float kSolidDamage = 999.0f;     // an indestructible obstacle always wrecks the car

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnCollisionEnter(const engine::Collision& collision) override;

    // True when the tag is one of the obstacle tags the car reacts to.
    bool CanInteract(std::string_view targetTag) const;

    void OnUpdateHealth(float health);
    void DamageParticles(float damage);
    void OnGameContinueRewarded();

private:
    engine::Routine HitObstacle(engine::Ref<engine::GameObject> struck, float damage, float healthBefore,
                                bool destructible);
    engine::Routine Wreck();
    void ExplodeAtCar();
    void OnActivateAbility(const AbilityData&) { PlayDust(false); }
    void OnDeactivateAbility(Ability) { PlayDust(true); }
    void Subscribe(bool add);

    engine::Ref<engine::ParticleSystem> m_whiteSmoke;
    engine::Ref<engine::ParticleSystem> m_darkSmoke;
    engine::Ref<engine::ParticleSystem> m_fireSmoke;
    std::vector<std::string> m_tags; // obstacle tags the car reacts to on contact
};

} // namespace game
