#pragma once

#include "game/vehicle/SkidMarksBase.h"

namespace game {

class ArcadeVehicleController;

// The player's skid marks: laid opaque while drifting, then fading out once the drift ends and cleared
// when fully faded.
class SkidMarks : public SkidMarksBase {
    ENGINE_COMPONENT(SkidMarks)

public:
    static constexpr float kFadeRate = 0.5f; // fade progress per second of game time

    engine::Ref<ArcadeVehicleController> carController;
    float fadeOutSpeed = 0.0f; // fade progress of the current marks, 0..1 and past 1 once cleared

    void Describe(engine::FieldVisitor& v) override;

protected:
    ArcadeVehicleBase* Controller() const override;
    void Mark(bool drifting, float dt) override;
};

} // namespace game
