#pragma once

#include "game/vehicle/ArcadeAiVehicleController.h"
#include "game/vehicle/BaseChaseController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

// Points a pursuer's driving at the player, and takes the target away while the player is wrecked, so
// every pursuer stops at once and resumes after a continue restores health.
class ChaseController : public BaseChaseController<ArcadeAiVehicleController> {
    ENGINE_COMPONENT(ChaseController)

public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnUpdateHealth(float health);
};

} // namespace game
