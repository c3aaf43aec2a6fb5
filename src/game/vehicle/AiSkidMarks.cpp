/*
 * Supplies the skid-mark base class with the pursuer's controller, taken from the reference that
 * Describe exposes as a field.
 */
#include "game/vehicle/AiSkidMarks.h"

#include "game/vehicle/ArcadeAiVehicleController.h"

#include "engine/assets/FieldVisitor.h"

namespace game {

void AiSkidMarks::Describe(engine::FieldVisitor& v) {
    v.Field("AicarController", AicarController);
}

ArcadeVehicleBase* AiSkidMarks::Controller() const {
    return AicarController.Get();
}

} // namespace game
