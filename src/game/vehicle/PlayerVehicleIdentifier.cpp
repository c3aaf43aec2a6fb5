/*
 * Answers the player-transform query with this object's own transform between enabling and
 * disabling.
 */
#include "game/vehicle/PlayerVehicleIdentifier.h"

#include "game/core/Events.h"

#include "engine/core/Transform.h"

namespace game {

void PlayerVehicleIdentifier::OnEnable() {
    Events::OnGetPlayerTransform.Subscribe({this, &PlayerVehicleIdentifier::GetPlayerTransform});
}

void PlayerVehicleIdentifier::OnDisable() {
    // Names the same object and method as the subscription, so the two must change together.
    Events::OnGetPlayerTransform.Unsubscribe({this, &PlayerVehicleIdentifier::GetPlayerTransform});
}

engine::Transform* PlayerVehicleIdentifier::GetPlayerTransform() {
    return &GetTransform();
}

} // namespace game
