#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {
class Transform;
}

namespace game {

class IWeapon;

// Where a pursuer carries a weapon: every frame the player is within `Range` of the pursuer, the weapon
// is fired along the vector from the pursuer to the player (its length the distance), and the weapon
// decides whether a shot is due.
class WeaponMount : public engine::Component {
public:
    static constexpr float kDefaultRange = 100.0f;

    float Range = kDefaultRange;

    void Describe(engine::FieldVisitor& v) override;
    void Update() override;

    // The player as the hub answers it this frame; null when nobody answers.
    static engine::Transform* GetPlayerTarget();

protected:
    // The weapon carried; null when the template left it out.
    virtual IWeapon* Weapon() const = 0;
    // Runs before the range check each frame the player is known.
    virtual void Aim(engine::Transform&) {}
};

} // namespace game
