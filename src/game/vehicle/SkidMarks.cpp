/*
 * Replaces the base class's plain on/off trail with one that fades by the time since the drift
 * ended and is cleared once invisible.
 */
#include "game/vehicle/SkidMarks.h"

#include "game/vehicle/ArcadeVehicleController.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/math/VectorMath.h"
#include "engine/render/TrailRenderer.h"

namespace game {

void SkidMarks::Describe(engine::FieldVisitor& v) {
    v.Field("carController", carController);
}

ArcadeVehicleBase* SkidMarks::Controller() const {
    return carController.Get();
}

void SkidMarks::Mark(bool drifting, float dt) {
    if (drifting) {
        fadeOutSpeed = 0.0f;
        skidMark->Color = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
        skidMark->Emitting = true;
    } else {
        skidMark->Emitting = false;
        // At 0.5 per second the alpha is 0.5 one second after the drift and 0 after two.
        fadeOutSpeed += dt * kFadeRate;
        skidMark->Color = engine::Color{0.0f, 0.0f, 0.0f, 1.0f - engine::Clamp01(fadeOutSpeed)};
        if (fadeOutSpeed > 1.0f) {
            skidMark->Clear();
        }
    }
    FollowTrailWithSmoke();
}

} // namespace game
