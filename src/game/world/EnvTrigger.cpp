/*
 * Asks for new ground when the player enters a trigger volume. Start arms the trigger through
 * OnGameStarted, which loads the current level's patch template; the load's callback stores it
 * through LoadPatchPrefab. From then on OnTriggerEnter turns the trigger's type into one or three
 * neighbour positions and sends a spawn request for each. Until the template has arrived, entering
 * the volume does nothing.
 */
#include "game/world/EnvTrigger.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/LevelsConfig.h"
#include "game/data/ResourceLoader.h"
#include "game/world/Patch.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <array>
#include <span>

namespace game {

namespace {

using Neighbour = engine::Vector3 (EnvTrigger::*)() const;

// The neighbours each trigger asks for, in the order asked.
std::span<const Neighbour> NeighboursOf(EnvTriggerType type) {
    // The arrays are static because the function returns a span, which only points at them; local
    // arrays would be gone by the time CreatePatches walks the span.
    static constexpr std::array<Neighbour, 1> kLeft{&EnvTrigger::Left};
    static constexpr std::array<Neighbour, 1> kRight{&EnvTrigger::Right};
    static constexpr std::array<Neighbour, 1> kFront{&EnvTrigger::Top};
    static constexpr std::array<Neighbour, 1> kRear{&EnvTrigger::Bottom};
    // A corner asks for both adjoining sides and the diagonal. With thisTile at (1000, 0, 500),
    // topLeft asks for (1000, 0, 1000), then (500, 0, 500), then (500, 0, 1000).
    static constexpr std::array<Neighbour, 3> kTopLeft{&EnvTrigger::Top, &EnvTrigger::Left,
                                                       &EnvTrigger::TopLeft};
    static constexpr std::array<Neighbour, 3> kBottomLeft{&EnvTrigger::Left, &EnvTrigger::Bottom,
                                                          &EnvTrigger::BottomLeft};
    static constexpr std::array<Neighbour, 3> kTopRight{&EnvTrigger::Top, &EnvTrigger::Right,
                                                        &EnvTrigger::TopRight};
    static constexpr std::array<Neighbour, 3> kBottomRight{&EnvTrigger::Right, &EnvTrigger::Bottom,
                                                           &EnvTrigger::BottomRight};
    switch (type) {
    case EnvTriggerType::left:
        return kLeft;
    case EnvTriggerType::right:
        return kRight;
    case EnvTriggerType::front:
        return kFront;
    case EnvTriggerType::rear:
        return kRear;
    case EnvTriggerType::topLeft:
        return kTopLeft;
    case EnvTriggerType::bottomLeft:
        return kBottomLeft;
    case EnvTriggerType::topRight:
        return kTopRight;
    case EnvTriggerType::bottomRight:
        return kBottomRight;
    }
    // A value outside the enum gives an empty span, so CreatePatches then requests nothing.
    return {};
}

} // namespace

void EnvTrigger::Describe(engine::FieldVisitor& v) {
    v.Field("triggerType", triggerType);
    v.Field("thisTile", thisTile);
}

// Armed on the first frame, so the triggers of patches laid during a run are ready at once.
void EnvTrigger::Start() {
    initialPosition = GetTransform().LocalPosition();
    Events::OnGameStart += {this, &EnvTrigger::OnGameStarted};
    // Remembers the subscription so that OnDisable removes it once, and not at all if the object
    // is disabled before its first frame.
    m_subscribed = true;
    OnGameStarted();
}

// A trigger that is activated again keeps its template but no longer reloads it at game start.
void EnvTrigger::OnDisable() {
    if (m_subscribed) {
        Events::OnGameStart -= {this, &EnvTrigger::OnGameStarted};
        m_subscribed = false;
    }
}

void EnvTrigger::OnGameStarted() {
    initiated = true;
    const LevelData* level = Configs::Get(Configs::LevelsConfig).GetCurrentLevel();
    if (!level) {
        return;
    }
    // The load may finish after this trigger is destroyed, so the callback holds a Ref and tests
    // it instead of using a bare this.
    engine::Ref<EnvTrigger> self(this);
    ResourceLoader::Load<engine::GameObject>(level->PatchPrefab.ResourcePath, [self](const AssetPtr& prefab) {
        if (self) {
            self->LoadPatchPrefab(prefab);
        }
    });
}

void EnvTrigger::LoadPatchPrefab(std::shared_ptr<const engine::Asset> prefab) {
    patchPrefab = std::move(prefab);
}

void EnvTrigger::OnTriggerEnter(engine::Collider& other) {
    if (initiated && patchPrefab && other.GetGameObject().CompareTag("Player")) {
        CreatePatches();
    }
}

void EnvTrigger::OnTriggerExit(engine::Collider&) {
    reset = false;
}

void EnvTrigger::CreatePatches() {
    for (Neighbour neighbour : NeighboursOf(triggerType)) {
        Request((this->*neighbour)());
    }
}

engine::Vector3 EnvTrigger::TilePos() const {
    if (!thisTile) {
        throw std::logic_error(GetGameObject().Path() + ": the trigger has no thisTile");
    }
    // Read afresh for each request, because the tile moves whenever the world's origin is shifted;
    // a stored position would point to the wrong place afterwards.
    return thisTile->GetTransform().Position();
}

void EnvTrigger::Request(engine::Vector3 position) const {
    // Sent without asking whether the place is free: PatchController ignores a taken position, so
    // driving in again lays no second patch.
    Events::SpawnPatch(position, patchPrefab);
}

} // namespace game
