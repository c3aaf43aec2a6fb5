#include "game/enemies/EnemyCannonController.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"

namespace game {

void EnemyCannonController::Describe(engine::FieldVisitor& v) {
    WeaponMount::Describe(v);
    v.Field("Turret", Turret);
    v.Field("CannonGun", CannonGun);
}

// Level with the pursuer's own up, so on a slope the turret leans with the car. A player straight above
// gives no heading: the turret holds.
void EnemyCannonController::Aim(engine::Transform& player) {
    if (!Turret) {
        return;
    }
    const engine::Vector3 p = GetTransform().Position();
    const engine::Vector3 q = player.Position();
    const engine::Vector3 flat{q.x - p.x, 0.0f, q.z - p.z};
    if (engine::Magnitude(flat) <= 1e-5f) {
        return;
    }
    const engine::Quaternion facing = engine::LookRotation(flat, GetTransform().Up());
    Turret->SetRotation(engine::Slerp(Turret->Rotation(), facing, engine::Time::DeltaTime() * kTurretTurn));
}

} // namespace game
