/*
 * Keeps the list of placed patches and answers questions about them by position. A spawn request
 * is turned into a lattice key, checked against m_index, instantiated and then registered with its
 * boxes. Keys and boxes are stored in the lattice's key frame, so an origin shift leaves them
 * valid and only the transforms need correcting. World positions therefore have to pass through
 * m_lattice before they are compared with stored data.
 */
#include "game/world/PatchController.h"

#include "game/core/Events.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <stdexcept>

namespace game {

bool PatchController::Box::Contains(const glm::dvec3& point) const {
    const glm::dvec3 half = glm::dvec3(Size) * 0.5;
    for (int axis = 0; axis < 3; ++axis) {
        // Both edges count as inside. A box centred on x = 500 with size 500 covers 250 to 750, so
        // a player exactly on a shared edge is in two boxes.
        if (point[axis] < Center[axis] - half[axis] || point[axis] > Center[axis] + half[axis]) {
            return false;
        }
    }
    return true;
}

void PatchController::Describe(engine::FieldVisitor& v) {
    v.Field("m_initialPatches", m_initialPatches);
}

void PatchController::OnEnable() {
    Events::OnSpawnPatch.Subscribe({this, &PatchController::OnSpawnPatch});
    Events::OnGetPlayerPatch.Subscribe({this, &PatchController::GetPlayerPatch});
    Events::OnGetCanSpawnPatch.Subscribe({this, &PatchController::GetCanSpawnPatch});
    GetWorld().AddOriginShiftHandler({this, &PatchController::OnOriginShifted});
}

void PatchController::OnDisable() {
    Events::OnSpawnPatch.Unsubscribe({this, &PatchController::OnSpawnPatch});
    Events::OnGetPlayerPatch.Unsubscribe({this, &PatchController::GetPlayerPatch});
    Events::OnGetCanSpawnPatch.Unsubscribe({this, &PatchController::GetCanSpawnPatch});
    GetWorld().RemoveOriginShiftHandler({this, &PatchController::OnOriginShifted});
}

// The designer's patches, in list order; a second one on a taken position stays in the scene unlisted.
void PatchController::Start() {
    for (const engine::Ref<engine::GameObject>& initial : m_initialPatches) {
        if (!initial) {
            continue;
        }
        const PatchLattice::Key key = m_lattice.KeyOf(initial->GetTransform().Position());
        if (!IsTaken(key)) {
            Register(key, *initial);
        }
    }
}

bool PatchController::GetCanSpawnPatch(engine::Vector3 position) const {
    return !IsTaken(m_lattice.KeyOf(position));
}

void PatchController::OnSpawnPatch(engine::Vector3 position,
                                   const std::shared_ptr<const engine::Asset>& prefab) {
    const PatchLattice::Key key = m_lattice.KeyOf(position);
    // Checked before the template, so a request for a taken position returns quietly even when the
    // template is null.
    if (IsTaken(key)) {
        return;
    }
    if (!prefab) {
        throw std::invalid_argument(GetGameObject().Name() + ": no patch template to place");
    }
    // Placed at the key's world position instead of the requested one, so small errors in the
    // request do not carry over into the patch.
    engine::GameObject* created =
        engine::Instantiate(*prefab, &GetTransform(), m_lattice.ToWorld(key), engine::kIdentityRotation);
    if (!created) {
        throw std::runtime_error(GetGameObject().Name() + ": the patch \"" + prefab->Path() +
                                 "\" could not be built");
    }
    try {
        Register(key, *created);
    } catch (const std::invalid_argument&) {
        // Register throws while computing the boxes, before it changes the index or the list, so
        // removing the new instance is enough to undo the attempt.
        GetWorld().DestroyImmediate(*created);
        throw;
    }
}

engine::Transform* PatchController::GetPlayer() {
    m_tempPlayer = Events::GetPlayerTransform();
    return m_tempPlayer.Get();
}

engine::GameObject* PatchController::GetPlayerPatch() {
    engine::GameObject* found = nullptr;
    // The loop runs to the end instead of stopping at the first hit; this is what lets the latest
    // registered patch win.
    for (const Entry& entry : m_entries) {
        engine::Transform* player = GetPlayer();
        if (player && entry.Patch && entry.RawBounds.Contains(m_lattice.ToKeyFrame(player->Position()))) {
            found = entry.Patch.Get();
        }
    }
    return found;
}

engine::Bounds PatchController::CalculateBounds(const engine::GameObject& patchRoot, float scale) {
    const engine::Transform& root = patchRoot.GetTransform();
    if (root.ChildCount() == 0) {
        throw std::invalid_argument(patchRoot.Name() +
                                    ": a patch needs a first child, whose scale is its footprint");
    }
    const engine::Transform& ground = root.GetChild(0);
    const engine::Vector3 worldScale = ground.LossyScale();
    const engine::Vector3 localScale = ground.LocalScale();
    const engine::Vector3 position = root.Position();
    const engine::Vector3 size = worldScale * scale;
    // The second value is half the size. For a ground scale of (500, 1, 500) under an unscaled
    // root, scale 1 gives a centre height of -0.5 and heights from -1 to 0; scale 3 gives 0.5 and
    // heights from -1 to 2. The bottom stays put while the box grows upwards. The root's own
    // height plays no part.
    return {{position.x, worldScale.y * scale / 2.0f - localScale.y, position.z}, size * 0.5f};
}

std::vector<engine::GameObject*> PatchController::Patches() const {
    std::vector<engine::GameObject*> patches;
    patches.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        patches.push_back(entry.Patch.Get());
    }
    return patches;
}

bool PatchController::IsTaken(const PatchLattice::Key& key) const {
    // Keys are compared as exact doubles, so they should come from KeyOf, which both the check and
    // the registration use. Entries are not removed, so a position stays taken even if its patch
    // object goes.
    return m_index.contains(IndexOf(key));
}

void PatchController::Register(const PatchLattice::Key& key, engine::GameObject& patchRoot) {
    Entry entry{key, &patchRoot, KeyFrameBox(patchRoot, key, 3.0f), KeyFrameBox(patchRoot, key, 1.0f)};
    // Only the first patch sets the lattice's anchor; its key and boxes are computed before that.
    if (m_entries.empty()) {
        m_lattice.SetAnchor(key);
    }
    // The size before push_back is the slot the new entry is about to take, so these two lines
    // must keep their order. Callers check IsTaken first, because emplace would keep the old slot
    // for a repeated key.
    m_index.emplace(IndexOf(key), m_entries.size());
    m_entries.push_back(entry);
}

// The box around the key: its height is the world's at registration, carried into the key frame.
PatchController::Box PatchController::KeyFrameBox(const engine::GameObject& patchRoot,
                                                  const PatchLattice::Key& key, float scale) const {
    const engine::Bounds world = CalculateBounds(patchRoot, scale);
    const double height = m_lattice.ToKeyFrame(world.Center).y;
    // The centre takes x and z from the key, not from the transform, so the box lines up with the
    // lattice.
    return {{key.x, height, key.z}, world.Size()};
}

void PatchController::OnOriginShifted(engine::Vector3 offset) {
    // The lattice has to shift first, so that ToWorld gives positions in the new frame.
    m_lattice.Shift(offset);
    for (const Entry& entry : m_entries) {
        if (entry.Patch) {
            engine::Transform& root = entry.Patch->GetTransform();
            const engine::Vector3 onKey = m_lattice.ToWorld(entry.Key);
            // The patches have already moved with their root, so this only removes the rounding
            // left by that move; a patch that is exactly on its key is not written to.
            if (root.Position() != onKey) {
                root.SetPosition(onKey);
            }
        }
    }
}

} // namespace game
