#pragma once

#include "game/core/GameTestWorld.h"

#include <cstdint>

namespace app {
class Autopilot;
class DriveLog;
} // namespace app
namespace engine {
class Transform;
}
namespace game {
class PatchController;
}

// A headless world set up as `heatrun --scene Game --autoplay --headless --seed S` sets one up: every
// type the game uses, the shipped assets, the seed, an empty preference store and nothing pooled yet.
class GameSceneWorld : public GameTestWorld {
protected:
    GameSceneWorld();
    ~GameSceneWorld() override;

    // A fresh world loading the game scene with the autopilot at the wheel.
    void Open(std::uint64_t seed, const std::string& level = {});
    // A fresh world loading the first scene, as `heatrun` with no arguments starts: consent on a first
    // start, then the splash, then the home view over the level. Keeps the stored preferences.
    void Boot(std::uint64_t seed);

    // No pursuers from now on (heat is switched off, and the heat query answers "none"): for drives
    // that test the world, which a chase would only slow down.
    void CallOffTheChase();
    // No win from now on (the level's goal is no longer followed): for drives longer than a goal takes.
    void CallOffTheGoal();

    engine::Transform* Player() const;
    game::PatchController* Patches() const;
    app::DriveLog* Log() const;
    app::Autopilot* Pilot() const;

private:
    void Fresh(std::uint64_t seed, const std::string& level);
    int NoHeat() const { return -1; }
};
