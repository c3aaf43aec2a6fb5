/*
 * Builds the world that the patch and prop tests share: templates written as JSON and loaded at
 * once, a level that names the test patch, and a player the event hub can find. PatchRequests
 * listens on the same hub and keeps the positions asked for. Both subscribe with a pointer to
 * themselves, so each unsubscribes in its destructor.
 */
#include "game/world/WorldTestWorld.h"

#include "game/core/ConfigSamples.h"
#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/world/PatchController.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"

#include <fmt/format.h>

PatchRequests::PatchRequests() {
    game::Events::OnSpawnPatch.Subscribe({this, &PatchRequests::OnSpawnPatch});
}

PatchRequests::~PatchRequests() {
    game::Events::OnSpawnPatch.Unsubscribe({this, &PatchRequests::OnSpawnPatch});
}

void PatchRequests::OnSpawnPatch(engine::Vector3 position, const std::shared_ptr<const engine::Asset>&) {
    Positions.push_back(position);
}

WorldTestWorld::WorldTestWorld() {
    engine::RegisterEngineTypes();
    game::Configs::LevelsConfig =
        samples::Levels({samples::Level("Levels/Test", game::LevelState::Selected, kPatchPath)});
}

WorldTestWorld::~WorldTestWorld() {
    // Destroyed while the player handler is still subscribed, so objects being torn down can still
    // ask for the player.
    TheWorld.reset();
    game::Events::OnGetPlayerTransform.Unsubscribe({this, &WorldTestWorld::AnswerPlayer});
}

engine::AssetPtr WorldTestWorld::Template(const std::string& path, const std::string& json) {
    Assets.Write(path, json);
    std::string error;
    engine::AssetPtr asset = engine::Assets::LoadNow(path, error);
    // A failed load marks the test as failed but does not stop it, so the caller then gets a null
    // asset.
    EXPECT_TRUE(asset) << error;
    return asset;
}

namespace {

// One trigger strip: its name, type and centre on the patch.
std::string Trigger(const char* name, const char* type, float x, float z, float sizeX, float sizeZ) {
    // Doubled braces are literal braces to fmt. The type comes last in the arguments because its
    // placeholder is last in the text. Under the patch's vertical scale of 3, a strip centred at 1
    // and 2 high spans 0 to 6 in the world.
    return fmt::format(R"({{"name": "{}", "transform": {{"position": [{}, 1, {}]}},
        "components": [{{"type": "BoxCollider", "IsTrigger": true, "Size": [{}, 2, {}]}},
                       {{"type": "EnvTrigger", "triggerType": "{}", "thisTile": ""}}]}})",
                       name, x, z, sizeX, sizeZ, type);
}

std::string Point(const char* name, float x, float z) {
    return fmt::format(R"({{"name": "{}", "transform": {{"position": [{}, 0.5, {}]}},
        "components": [{{"type": "PickupSpawnPoint"}}]}})",
                       name, x, z);
}

} // namespace

std::string WorldTestWorld::PatchJson() {
    // The side strips run from -220 to 220 and the corner squares fill 220 to 240, so the eight
    // triggers form a ring without overlap, 10 units inside the patch's edge at 250.
    const std::string triggers = fmt::format(
        "{}, {}, {}, {}, {}, {}, {}, {}", Trigger("Left", "left", -230, 0, 20, 440),
        Trigger("Right", "right", 230, 0, 20, 440), Trigger("Front", "front", 0, 230, 440, 20),
        Trigger("Rear", "rear", 0, -230, 440, 20), Trigger("TopLeft", "topLeft", -230, 230, 20, 20),
        Trigger("BottomLeft", "bottomLeft", -230, -230, 20, 20),
        Trigger("TopRight", "topRight", 230, 230, 20, 20),
        Trigger("BottomRight", "bottomRight", 230, -230, 20, 20));
    return fmt::format(R"({{"name": "Patch", "transform": {{"scale": [1, 3, 1]}},
        "components": [{{"type": "patch", "left": "Left", "right": "Right", "front": "Front", "rear": "Rear",
                         "topLeft": "TopLeft", "rearLeft": "BottomLeft", "topRight": "TopRight",
                         "rearRight": "BottomRight", "m_pickupPoints": ["PointA", "PointB", "PointC"]}}],
        "children": [{{"name": "Ground", "transform": {{"scale": [500, 4, 500]}},
                       "components": [{{"type": "BoxCollider", "Center": [0, -0.5, 0]}}]}},
                     {}, {}, {}, {}]}})",
                       triggers, Point("PointA", -100, 0), Point("PointB", 0, 0), Point("PointC", 100, 0));
}

game::PatchController& WorldTestWorld::Controller() {
    return Create("Patches").AddComponent<game::PatchController>();
}

engine::GameObject& WorldTestWorld::Player(engine::Vector3 at) {
    engine::GameObject& player = Create("Player");
    player.SetTag("Player");
    player.GetTransform().SetPosition(at);
    // Only the first call subscribes. A later call creates another object and redirects the answer
    // to it, so the hub keeps a single handler.
    if (!m_player) {
        game::Events::OnGetPlayerTransform.Subscribe({this, &WorldTestWorld::AnswerPlayer});
    }
    m_player = &player.GetTransform();
    return player;
}
