#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

// Readies every load of the scene "Game" for a run. The game controller is made with the first scene
// and kept; a program started straight in "Game" skips that scene, so it gets the one controller here,
// and a run starts at once (RunStarter, `level` as there). Reached from the first scene, "Game" keeps
// the controller it finds and starts nothing: its menus do. Either way the run's drive and chase are
// logged (DriveLog, ChaseLog).
void PrepareGameScene(engine::World& world, std::string level);

} // namespace app
