/*
 * Places a prop when the player's collider enters a trigger sphere and takes it away on exit.
 * Start checks the setup and sizes the sphere; an entry sets _active and requests one candidate
 * from ResourceLoader, whose callback instantiates it under _spawnPosition. _active decides
 * whether an entry or an exit is acted on, while _spawnedProps keeps hold of the prop so that a
 * second is not placed beside it.
 */
#include "game/world/RuntimePrefabGeneration.h"

#include "game/core/Events.h"
#include "game/data/ResourceLoader.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"

#include <stdexcept>

namespace game {

void RuntimePrefabGeneration::Describe(engine::FieldVisitor& v) {
    v.Field("_sphereRadius", _sphereRadius);
    size_t count = _prefab.size();
    if (v.BeginArray("_prefab", count)) {
        // Resized before the loop so that every index visited has an element to bind; a list
        // already of that length is left as it is.
        _prefab.resize(count);
        for (size_t i = 0; i < count; ++i) {
            v.BeginElement(i);
            v.AssetField({}, _prefab[i].ResourcePath);
            v.EndElement();
        }
        v.EndArray();
    }
    v.Field("_spawnPosition", _spawnPosition);
}

void RuntimePrefabGeneration::OnEnable() {
    Events::OnActivateAbility.Subscribe({this, &RuntimePrefabGeneration::OnActivateAbility});
    Events::OnDeactivateAbility.Subscribe({this, &RuntimePrefabGeneration::OnDeactivateAbility});
}

void RuntimePrefabGeneration::OnDisable() {
    // Cleared along with the prop, so the first entry after the spot is enabled again asks for a
    // new one.
    _active = false;
    RemoveProp();
    Events::OnActivateAbility.Unsubscribe({this, &RuntimePrefabGeneration::OnActivateAbility});
    Events::OnDeactivateAbility.Unsubscribe({this, &RuntimePrefabGeneration::OnDeactivateAbility});
}

void RuntimePrefabGeneration::Start() {
    if (_prefab.empty()) {
        throw std::invalid_argument(GetGameObject().Path() + ": a prop spot needs at least one _prefab");
    }
    sphereCollider = GetComponent<engine::SphereCollider>();
    if (!sphereCollider) {
        throw std::logic_error(GetGameObject().Path() + ": a prop spot needs a SphereCollider on its object");
    }
    // Replaces whatever radius the collider had with the whole-number _sphereRadius.
    sphereCollider->SetRadius(static_cast<float>(_sphereRadius));
}

void RuntimePrefabGeneration::OnTriggerEnter(engine::Collider& other) {
    if (!_active && other.GetGameObject().CompareTag("Player")) {
        _active = true;
        SpawnPrefab(true);
    }
}

// A wrecked player keeps the props around it.
void RuntimePrefabGeneration::OnTriggerExit(engine::Collider& other) {
    if (_active && other.GetGameObject().CompareTag("Player") && Events::GetPlayerHealth() > 0.0f) {
        _active = false;
        RemoveProp();
    }
}

void RuntimePrefabGeneration::SpawnPrefab(bool Active) {
    if (!Active) {
        return;
    }
    if (_prefab.empty()) {
        throw std::invalid_argument(GetGameObject().Path() + ": a prop spot needs at least one _prefab");
    }
    // The result is used directly as an index, so Range has to leave out its upper bound: three
    // candidates need a pick of 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(_prefab.size()));
    // The callback may run after this component is gone, so it holds a Ref and tests it instead of
    // using a bare this.
    engine::Ref<RuntimePrefabGeneration> self(this);
    ResourceLoader::Load<engine::GameObject>(_prefab[static_cast<size_t>(pick)].ResourcePath,
                                             [self](const AssetPtr& prefab) {
                                                 if (self) {
                                                     self->OnPrefabLoaded(prefab);
                                                 }
                                             });
}

void RuntimePrefabGeneration::OnPrefabLoaded(const std::shared_ptr<const engine::Asset>& prefab) {
    // A null asset, a missing spawn point or a prop already standing each end here without an
    // error; of two loads finishing in a row, only the first places anything.
    if (!prefab || !_spawnPosition || _spawnedProps) {
        return;
    }
    engine::Transform& at = *_spawnPosition;
    _spawnedProps = engine::Instantiate(*prefab, &at, at.Position(), at.Rotation());
}

void RuntimePrefabGeneration::OnActivateAbility(const AbilityData&) {
    _active = false;
}

void RuntimePrefabGeneration::OnDeactivateAbility(Ability) {
    _active = true;
}

void RuntimePrefabGeneration::RemoveProp() {
    if (_spawnedProps) {
        GetWorld().Destroy(*_spawnedProps);
    }
    // Emptied at once so that the check in OnPrefabLoaded lets the next prop through.
    _spawnedProps.Reset();
}

} // namespace game
