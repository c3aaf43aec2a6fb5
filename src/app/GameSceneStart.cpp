/*
 * Registers a scene listener that adds the two loggers to each loaded "Game" scene and, when no
 * game controller exists yet, a controller with a RunStarter.
 */
#include "app/GameSceneStart.h"

#include "app/ChaseLog.h"
#include "app/DriveLog.h"
#include "app/RunStarter.h"

#include "game/core/GameController.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace app {
namespace {

const char* const kGameScene = "Game";

} // namespace

void PrepareGameScene(engine::World& world, std::string level) {
    // The listener outlives this call: it keeps its own copy of `level` but refers to `world`.
    world.Service<engine::SceneManager>().AddLoadedListener(
        [&world, level = std::move(level)](const engine::SceneInfo& scene) {
            if (scene.Name != kGameScene) {
                return;
            }
            // The loggers are made before the controller test, whose early return would otherwise
            // skip them.
            world.CreateGameObject("DriveLog").AddComponent<DriveLog>();
            world.CreateGameObject("ChaseLog").AddComponent<ChaseLog>();
            if (world.FindObjectOfType<game::GameController>()) {
                return;
            }
            engine::GameObject& controller = world.CreateGameObject("GameController");
            controller.AddComponent<game::GameController>().DefaultView = game::View::Splash;
            controller.AddComponent<RunStarter>().Level = level;
        });
}

} // namespace app
