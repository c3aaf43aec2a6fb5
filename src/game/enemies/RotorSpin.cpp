/*
 * Adds a turn to the object's local rotation each frame, in proportion to the frame time.
 */
#include "game/enemies/RotorSpin.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace game {

void RotorSpin::Describe(engine::FieldVisitor& v) {
    v.Field("Axis", Axis);
    v.Field("DegreesPerSecond", DegreesPerSecond);
}

void RotorSpin::Update() {
    engine::Transform& self = GetTransform();
    // Multiplied on the right, so Axis turns with the object; at 1080 degrees per second, 0.01 s
    // adds 10.8 degrees.
    self.SetLocalRotation(self.LocalRotation() *
                          engine::AngleAxis(DegreesPerSecond * engine::Time::DeltaTime(), Axis));
}

} // namespace game
