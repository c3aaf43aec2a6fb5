#include "game/vehicle/ArcadeVehicleController.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void ArcadeVehicleController::Describe(engine::FieldVisitor& v) {
    ArcadeVehicleBase::Describe(v);
    v.Field("gravity", gravity);
    v.Field("horizontalInput", horizontalInput);
    v.Field("verticalInput", verticalInput);
}

// The player never lets go of the throttle.
void ArcadeVehicleController::Update() {
    if (!Ready()) {
        return;
    }
    verticalInput = 1.0f;
    Visuals();
    AudioManager();
}

// A phone leaves the axis at 0; on a keyboard it is the space bar.
float ArcadeVehicleController::BrakeInput() const {
    return engine::Input::GetAxis("Jump");
}

void ArcadeVehicleController::AirborneStep(float dt) {
    const engine::Vector3 v = rb->Velocity();
    const engine::Vector3 pulled = v + engine::Vector3(0.0f, -1.0f, 0.0f) * gravity;
    rb->SetVelocity(v + (pulled - v) * engine::Clamp01(dt * gravity));
}

} // namespace game
