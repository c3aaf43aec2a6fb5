/*
 * Places the player's vehicle on a level and swaps it when a shop item is clicked. Both paths end
 * in SpawnPlayer, which fills m_player only when it is empty. The click handler therefore waits
 * for the new vehicle's load, then removes the old one and clears m_player before it calls
 * SpawnPlayer.
 */
#include "game/core/LevelInfo.h"

#include "game/core/Events.h"
#include "game/data/Item.h"
#include "game/data/ResourceLoader.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <stdexcept>

namespace game {

void LevelInfo::Describe(engine::FieldVisitor& v) {
    v.Field("SpawnPoint", SpawnPoint);
}

void LevelInfo::OnEnable() {
    Events::OnItemClicked.Subscribe({this, &LevelInfo::OnItemClicked});
}

void LevelInfo::OnDisable() {
    Events::OnItemClicked.Unsubscribe({this, &LevelInfo::OnItemClicked});
}

void LevelInfo::SetupPatch(const std::shared_ptr<const engine::Asset>& patchPrefab) {
    Events::SpawnPatch(engine::Vector3(0.0f), patchPrefab);
}

void LevelInfo::SpawnPlayer(const std::shared_ptr<const engine::Asset>& player) {
    if (m_player) {
        return;
    }
    if (!player) {
        throw std::invalid_argument(GetGameObject().Name() + ": no vehicle template to place");
    }
    if (!SpawnPoint) {
        throw std::logic_error(GetGameObject().Name() + ": the level has no SpawnPoint");
    }
    engine::GameObject* vehicle = engine::Instantiate(*player, SpawnPoint.Get());
    if (!vehicle) {
        throw std::runtime_error(GetGameObject().Name() + ": the vehicle \"" + player->Path() +
                                 "\" could not be built");
    }
    // The vehicle is a child of SpawnPoint, so a zero local position and no local rotation put it
    // exactly on that point, whatever offset its template carries.
    vehicle->GetTransform().SetLocalPosition(engine::Vector3(0.0f));
    vehicle->GetTransform().SetLocalRotation(engine::kIdentityRotation);
    m_player = vehicle;
}

// The shop's preview: whichever vehicle was clicked replaces the one shown, owned or not.
void LevelInfo::OnItemClicked(const Item& item) {
    // The load may finish after this level is destroyed, so the callback checks a Ref.
    engine::Ref<LevelInfo> self(this);
    ResourceLoader::Load<engine::GameObject>(item.ItemPrefab.ResourcePath, [self](const AssetPtr& vehicle) {
        if (!self) {
            return;
        }
        if (self->m_player) {
            self->GetWorld().Destroy(*self->m_player);
        }
        // SpawnPlayer returns early while m_player is set.
        self->m_player.Reset();
        self->SpawnPlayer(vehicle);
    });
}

} // namespace game
