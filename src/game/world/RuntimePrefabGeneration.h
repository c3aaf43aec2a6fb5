#pragma once

#include "game/data/Enums.h"
#include "game/data/Resource.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Asset;
class GameObject;
class SphereCollider;
class Transform;
} // namespace engine

namespace game {

struct AbilityData;

// A roadside prop spot: a sphere trigger that places one prop, picked at random from its candidates,
// while the player is inside, and removes it when the player leaves (unless the player is wrecked).
class RuntimePrefabGeneration : public engine::Component {
    ENGINE_COMPONENT(RuntimePrefabGeneration)

public:
    engine::Ref<engine::SphereCollider> sphereCollider;
    bool _active = false; // a prop has been asked for during the current visit
    int _sphereRadius = 0;
    std::vector<Resource<engine::GameObject>> _prefab; // the candidates; never empty
    engine::Ref<engine::Transform> _spawnPosition;     // where the prop goes, and its parent
    engine::Ref<engine::GameObject> _spawnedProps;     // the prop placed, or none

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Asks for a random candidate when `Active` is set.
    void SpawnPrefab(bool Active);
    void OnPrefabLoaded(const std::shared_ptr<const engine::Asset>& prefab);

private:
    void OnActivateAbility(const AbilityData& data);
    void OnDeactivateAbility(Ability ability);
    void RemoveProp();
};

} // namespace game
