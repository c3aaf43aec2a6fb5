#include "game/pickups/ConsumablePickupController.h"

#include "game/core/Events.h"
#include "game/data/PowerupsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace game {

void ConsumablePickupController::Initialize(const PowerupConfig& config, PickupConsumed onConsumed) {
    m_config = &config;
    m_callback = std::move(onConsumed);
    m_delayedCall.Kill();
    m_delayedCall = engine::Tweens::DelayedCall(
                        kLifetimeSeconds, [this] { Expire(); }, engine::UpdateClock::Real)
                        .SetLink(GetGameObject());
    Events::PickupPlaced(config.Powerup);
}

// Only the player's car collects: pursuers and props pass through.
void ConsumablePickupController::OnTriggerEnter(engine::Collider& other) {
    if (m_config && other.GetGameObject().CompareTag("Player")) {
        OnConsumablePicked();
    }
}

void ConsumablePickupController::OnConsumablePicked() {
    m_delayedCall.Kill();
    Give(m_config->GetValue());
    Events::PickupCollected(m_config->Powerup);
    Go(true);
}

void ConsumablePickupController::Expire() {
    Go(false);
}

// Reports first, from where the pickup stands (the patch finds the point by it), then goes; the record is
// dropped so that a second contact in the same frame gives nothing twice.
void ConsumablePickupController::Go(bool collected) {
    m_config = nullptr;
    if (PickupConsumed report = std::move(m_callback)) {
        report(GetTransform().Position(), collected);
    }
    GetWorld().Destroy(GetGameObject());
}

} // namespace game
