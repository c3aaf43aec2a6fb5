#pragma once

#include "game/core/GameTestWorld.h"

#include "engine/assets/Asset.h"
#include "engine/math/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace game {
class PatchController;
}

// Records every patch request raised on the hub, in order, as positions.
class PatchRequests {
public:
    PatchRequests();
    ~PatchRequests();
    PatchRequests(const PatchRequests&) = delete;
    PatchRequests& operator=(const PatchRequests&) = delete;

    std::vector<engine::Vector3> Positions;

private:
    void OnSpawnPatch(engine::Vector3 position, const std::shared_ptr<const engine::Asset>& prefab);
};

// A game world with small patch templates on disk: "Patches/Test" is a 500 x 500 patch (first child
// "Ground" scaled 500 x 4 x 500 under a root scaled 1 x 3 x 1, so its raw box reaches 8 units above the
// ground), with its eight triggers and three pickup points, and the current level names it.
class WorldTestWorld : public GameTestWorld {
protected:
    static constexpr const char* kPatchPath = "Patches/Test";

    WorldTestWorld();
    ~WorldTestWorld() override;

    // Writes a template and loads it at once.
    engine::AssetPtr Template(const std::string& path, const std::string& json);
    engine::AssetPtr PatchTemplate() { return Template(kPatchPath, PatchJson()); }
    static std::string PatchJson();

    // A registry on a root object at the origin.
    game::PatchController& Controller();
    // An object tagged "Player" that the hub reports as the player.
    engine::GameObject& Player(engine::Vector3 at);

private:
    engine::Transform* AnswerPlayer() { return m_player; }

    engine::Transform* m_player = nullptr;
};
