/*
 * Adds armour for the amount that the shared pickup code passes to Give, and tints the icon on
 * Initialize.
 */
#include "game/pickups/ArmourPickup.h"

#include "game/core/Events.h"
#include "game/data/PowerupsContainer.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void ArmourPickup::Describe(engine::FieldVisitor& v) {
    ConsumablePickupController::Describe(v);
    v.Field("m_icon", m_icon);
}

void ArmourPickup::Initialize(const PowerupConfig& config, PickupConsumed onConsumed) {
    // The callback is moved into the base here, so it must not be used afterwards.
    ConsumablePickupController::Initialize(config, std::move(onConsumed));
    if (m_icon) {
        m_icon->Color = config.GetColor();
    }
}

void ArmourPickup::Give(int amount) {
    Events::IncreaseArmour(static_cast<float>(amount));
}

} // namespace game
