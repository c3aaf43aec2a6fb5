#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

#include <memory>

namespace engine {
class Asset;
}

namespace game {

class patch;

// Which edge or corner of its patch a trigger serves: front (top) is +z, rear (bottom) is -z, left
// is -x, right is +x.
ENGINE_ENUM(EnvTriggerType, left, right, front, rear, topLeft, bottomLeft, topRight, bottomRight)

// A volume along an edge or at a corner of a patch. When the player drives into it, it asks the patch
// world for the neighbouring patches on its side, so that ground is laid before it is reached.
class EnvTrigger : public engine::Component {
    ENGINE_COMPONENT(EnvTrigger)

public:
    using type = EnvTriggerType;
    static constexpr int Offset = 500; // the patch spacing

    type triggerType = type::left;
    engine::Ref<patch> thisTile;                      // the patch whose neighbours this trigger asks for
    std::shared_ptr<const engine::Asset> patchPrefab; // the current level's patch template, once loaded
    bool initiated = false;                           // the game-start handling has run
    engine::Vector3 initialPosition{0.0f};            // local position on the first frame
    bool reset = false;                               // cleared when a collider leaves

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Arms the trigger: asks for the current level's patch template.
    void OnGameStarted();
    void LoadPatchPrefab(std::shared_ptr<const engine::Asset> prefab);
    // Asks for the neighbours this trigger's type serves, in their order, whatever the conditions.
    void CreatePatches();

    engine::Vector3 TilePos() const;
    engine::Vector3 Top() const { return TilePos() + engine::Vector3(0.0f, 0.0f, Offset); }
    engine::Vector3 Bottom() const { return TilePos() + engine::Vector3(0.0f, 0.0f, -Offset); }
    engine::Vector3 Left() const { return TilePos() + engine::Vector3(-Offset, 0.0f, 0.0f); }
    engine::Vector3 Right() const { return TilePos() + engine::Vector3(Offset, 0.0f, 0.0f); }
    engine::Vector3 TopLeft() const { return TilePos() + engine::Vector3(-Offset, 0.0f, Offset); }
    engine::Vector3 TopRight() const { return TilePos() + engine::Vector3(Offset, 0.0f, Offset); }
    engine::Vector3 BottomLeft() const { return TilePos() + engine::Vector3(-Offset, 0.0f, -Offset); }
    engine::Vector3 BottomRight() const { return TilePos() + engine::Vector3(Offset, 0.0f, -Offset); }

private:
    void Request(engine::Vector3 position) const;

    bool m_subscribed = false;
};

} // namespace game
