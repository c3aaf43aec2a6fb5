#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Asset;
class GameObject;
class Transform;
} // namespace engine

namespace game {

struct Item;

// On the root of every level template: where the player's vehicle goes, and the vehicle placed there.
// While active it mirrors the shop's vehicle preview.
class LevelInfo : public engine::Component {
    ENGINE_COMPONENT(LevelInfo)

public:
    engine::Ref<engine::Transform> SpawnPoint; // set in the level template

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Asks the patch world for the level's first patch at the origin.
    void SetupPatch(const std::shared_ptr<const engine::Asset>& patchPrefab);
    // Places an instance of `player` at the spawn point, unless a vehicle is already there. Throws
    // std::invalid_argument when there is no template to place.
    void SpawnPlayer(const std::shared_ptr<const engine::Asset>& player);

    engine::GameObject* Player() const { return m_player.Get(); }

private:
    void OnItemClicked(const Item& item);

    engine::Ref<engine::GameObject> m_player;
};

} // namespace game
