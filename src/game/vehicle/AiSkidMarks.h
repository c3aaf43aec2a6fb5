#pragma once

#include "game/vehicle/SkidMarksBase.h"

namespace game {

class ArcadeAiVehicleController;

// A pursuer's skid marks: laid while it drifts; they fade with the trail's own lifetime.
class AiSkidMarks : public SkidMarksBase {
    ENGINE_COMPONENT(AiSkidMarks)

public:
    engine::Ref<ArcadeAiVehicleController> AicarController;

    void Describe(engine::FieldVisitor& v) override;

protected:
    ArcadeVehicleBase* Controller() const override;
};

} // namespace game
