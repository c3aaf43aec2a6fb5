#include "game/pickups/ConsumablePickupController.h"

#include "game/core/Events.h"
#include "game/data/PowerupsContainer.h"
#include "game/data/ResourceLoader.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <glm/common.hpp>

namespace game {

void ConsumablePickupController::Describe(engine::FieldVisitor& v) {
    BasePickupController::Describe(v);
    v.AssetField("m_collectEffect", m_collectEffect.ResourcePath);
}

// A patch may be stretched (its ground is scaled up): the pickup on it keeps its own size, its trigger
// included, so the car has to drive over it. The effect is loaded ahead (and pooled), so a pickup
// collected in its first frames still shows it.
void ConsumablePickupController::Awake() {
    KeepOwnSize();
    if (m_collectEffect.IsNullOrEmpty()) {
        return;
    }
    engine::Ref<ConsumablePickupController> self(this);
    ResourceLoader::Load<engine::GameObject>(m_collectEffect.ResourcePath, [self](const AssetPtr& effect) {
        if (self) {
            self->m_effectTemplate = effect;
        }
    });
}

void ConsumablePickupController::Initialize(const PowerupConfig& config, PickupConsumed onConsumed) {
    m_config = &config;
    m_callback = std::move(onConsumed);
    DressIndicator(config);
    m_delayedCall.Kill();
    m_delayedCall = engine::Tweens::DelayedCall(
                        kLifetimeSeconds, [this] { Expire(); }, engine::UpdateClock::Real)
                        .SetLink(GetGameObject());
    Events::PickupPlaced(config.Powerup);
}

void ConsumablePickupController::KeepOwnSize() {
    const engine::Transform* parent = GetTransform().Parent();
    if (!parent) {
        return;
    }
    const engine::Vector3 stretch = parent->LossyScale();
    GetTransform().SetLocalScale(engine::Vector3(1.0f) / glm::max(glm::abs(stretch), engine::Vector3(1e-6f)) *
                                 glm::sign(stretch));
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
    PlayCollectEffect();
    Go(true);
}

// Under the pickup's parent, so it stays where the pickup stood when the world shifts.
void ConsumablePickupController::PlayCollectEffect() const {
    if (!m_effectTemplate) {
        return;
    }
    const engine::Transform& self = GetTransform();
    engine::GameObject* effect =
        engine::Instantiate(*m_effectTemplate, self.Parent(), self.Position(), engine::kIdentityRotation);
    if (!effect) {
        return;
    }
    for (engine::ParticleSystem* sparks : effect->GetComponentsInChildren<engine::ParticleSystem>()) {
        sparks->StartColor = m_config->GetColor();
        sparks->Play(false);
    }
    GetWorld().Destroy(*effect, kEffectSeconds);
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
