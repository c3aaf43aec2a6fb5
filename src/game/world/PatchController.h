#pragma once

#include "game/world/PatchLattice.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Asset;
class GameObject;
class Transform;
} // namespace engine

namespace game {

// The one registry of the patches placed in a run. It creates a patch when asked for a free position,
// refuses positions already taken, and tells which patch the player is on. Patches are children of
// this object's transform and are never removed during a run. The registry follows shifts of the
// world's origin: keys stay in the frame they were made in (see PatchLattice) and patches are put
// back on their keys after each shift, so neighbours keep meeting edge to edge.
class PatchController : public engine::Component {
    ENGINE_COMPONENT(PatchController)

public:
    // A patch's box in the key frame.
    struct Box {
        glm::dvec3 Center{0.0};
        engine::Vector3 Size{0.0f};

        bool Contains(const glm::dvec3& point) const;
    };

    std::vector<engine::Ref<engine::GameObject>> m_initialPatches; // laid out in the scene

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // True when no patch stands at this position.
    bool GetCanSpawnPatch(engine::Vector3 position) const;
    // Places an instance of `prefab` at a free position, as a child of this object; a taken position
    // is ignored. Throws std::invalid_argument for a template without a first child (it has no box).
    void OnSpawnPatch(engine::Vector3 position, const std::shared_ptr<const engine::Asset>& prefab);
    // The patch whose box holds the player, the latest registered winning; null when none does.
    engine::GameObject* GetPlayerPatch();
    engine::Transform* GetPlayer();

    // The box of a patch, `scale` times its footprint, in the world's current frame. Throws
    // std::invalid_argument when the patch has no first child.
    static engine::Bounds CalculateBounds(const engine::GameObject& patchRoot, float scale);

    // Registered patches in registration order.
    std::vector<engine::GameObject*> Patches() const;
    int PatchCount() const { return static_cast<int>(m_entries.size()); }
    const PatchLattice& Lattice() const { return m_lattice; }

private:
    struct Entry {
        PatchLattice::Key Key;
        engine::Ref<engine::GameObject> Patch;
        Box Bounds;    // three times the footprint
        Box RawBounds; // the footprint
    };
    using KeyIndex = std::map<std::array<double, 3>, size_t>;

    static std::array<double, 3> IndexOf(const PatchLattice::Key& key) { return {key.x, key.y, key.z}; }
    bool IsTaken(const PatchLattice::Key& key) const;
    void Register(const PatchLattice::Key& key, engine::GameObject& patchRoot);
    Box KeyFrameBox(const engine::GameObject& patchRoot, const PatchLattice::Key& key, float scale) const;
    // The world moved by -offset: every patch goes back onto its key.
    void OnOriginShifted(engine::Vector3 offset);

    PatchLattice m_lattice;
    std::vector<Entry> m_entries;
    KeyIndex m_index;
    engine::Ref<engine::Transform> m_tempPlayer;
};

} // namespace game
