/*
 * Fills the engine's component registry with the component classes that vehicles are built from,
 * one templated call per class.
 */
#include "game/vehicle/VehicleTypes.h"

#include "game/camera/SlomoCameraController.h"
#include "game/vehicle/AiSkidMarks.h"
#include "game/vehicle/ArcadeAiVehicleController.h"
#include "game/vehicle/ArcadeVehicleController.h"
#include "game/vehicle/PlayerVehicleIdentifier.h"
#include "game/vehicle/SkidMarks.h"
#include "game/vehicle/VehicleAbilityController.h"
#include "game/vehicle/VehicleBall.h"
#include "game/vehicle/VehicleEffectsController.h"
#include "game/vehicle/VehicleHealthController.h"
#include "game/vehicle/VehicleInputController.h"
#include "game/vehicle/VehicleStatesController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

// Has to run before a template or scene that uses one of these types is loaded, since the types
// are looked up in the registry.
void RegisterVehicleTypes() {
    // The class itself is the template argument, so a new component needs its header included
    // above as well as a line here.
    engine::ComponentRegistry::Register<ArcadeVehicleController>();
    engine::ComponentRegistry::Register<ArcadeAiVehicleController>();
    engine::ComponentRegistry::Register<VehicleBall>();
    engine::ComponentRegistry::Register<SkidMarks>();
    engine::ComponentRegistry::Register<AiSkidMarks>();
    engine::ComponentRegistry::Register<VehicleInputController>();
    engine::ComponentRegistry::Register<VehicleStatesController>();
    engine::ComponentRegistry::Register<PlayerVehicleIdentifier>();
    engine::ComponentRegistry::Register<VehicleHealthController>();
    engine::ComponentRegistry::Register<VehicleEffectsController>();
    engine::ComponentRegistry::Register<VehicleAbilityController>();
    // Comes from the camera folder but is registered with the vehicle types, so it needs no second
    // registration elsewhere.
    engine::ComponentRegistry::Register<SlomoCameraController>();
}

} // namespace game
