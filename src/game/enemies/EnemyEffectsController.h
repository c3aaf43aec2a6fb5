#pragma once

#include "game/vehicle/ArcadeAiVehicleController.h"
#include "game/vehicle/BaseEffectsController.h"

#include "engine/core/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct Collision;
}

namespace game {

// A pursuer's dust and its end: the first contact with anything tagged in `m_tags` (the player, an
// obstacle, another pursuer) wrecks it. The wreck stops where it is, counts one kill for the player,
// deals the ramming damage when it was the player it hit, blows up and is gone.
class EnemyEffectsController : public BaseEffectsController<ArcadeAiVehicleController> {
    ENGINE_COMPONENT(EnemyEffectsController)

public:
    static constexpr float kRamDamage = 10.0f;
    static constexpr float kFatalRamWait = 1.0f;      // seconds of game time the explosion waits
    static constexpr float kWreckLifetime = 5.0f;     // seconds from the explosion to the pursuer's removal
    static constexpr float kExplosionLifetime = 3.0f; // seconds of game time
    static constexpr std::string_view kPlayerTag = "Player";

    // The whole pursuer (the template's root, holding the body and its ball); unset, this object.
    engine::Ref<engine::GameObject> m_pursuer;
    std::vector<std::string> m_tags; // tags whose contact wrecks the pursuer; "Player" for ramming
    bool m_isDead = false;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool IsDeadly(std::string_view tag) const;
    engine::GameObject& Pursuer();

private:
    engine::Routine Destruction(bool rammedPlayer);
    void IgnoreOwnColliders();
};

} // namespace game
