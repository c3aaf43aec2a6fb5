#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class SphereCollider;
}

namespace game {

// A sphere marker that ray casts pass through: on its first frame it moves to the "Ignore Raycast"
// layer and sizes its sphere.
class DestroyPrefab : public engine::Component {
    ENGINE_COMPONENT(DestroyPrefab)

public:
    engine::Ref<engine::SphereCollider> sphereCollider;
    int _sphereRadius = 0;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
};

} // namespace game
