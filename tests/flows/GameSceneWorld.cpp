/*
 * Replaces the test world and resets the shared configs, resource pool, run report and random
 * numbers, then queues a scene load. Both ways in, Open and Boot, go through Fresh first, so
 * nothing pooled or configured by an earlier run carries over. The loads are asynchronous: callers
 * must run frames before the scene's objects can be found. The lookups search the current world at
 * each call, and their pointers must not be kept across another Open or Boot.
 */
#include "GameSceneWorld.h"

#include "app/Autopilot.h"
#include "app/DriveLog.h"
#include "app/GameSceneStart.h"
#include "game/core/Events.h"
#include "game/core/LevelGoalTracker.h"
#include "game/data/Configs.h"
#include "game/data/ResourceLoader.h"
#include "game/enemies/HeatController.h"
#include "game/world/PatchController.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RunReport.h"
#include "engine/core/World.h"

GameSceneWorld::GameSceneWorld() {
    engine::AssetRoot::Set(std::string(HEATRUN_SOURCE_DIR) + "/assets");
    engine::RegisterEngineTypes();
}

GameSceneWorld::~GameSceneWorld() {
    // Runs whether or not the chase was called off; a subscription left behind would point at a
    // destroyed fixture.
    game::Events::OnGetHeatLevel.Unsubscribe({this, &GameSceneWorld::NoHeat});
    engine::RunReport::Clear();
}

void GameSceneWorld::Fresh(std::uint64_t seed, const std::string& level) {
    // Destroys the old world first: assignment alone would construct the new world while the old
    // one still existed.
    TheWorld.reset();
    TheWorld = std::make_unique<engine::World>();
    game::Configs::Clear();
    game::ResourceLoader::ClearPool();
    engine::RunReport::Clear();
    engine::Random::Seed(seed);
    app::PrepareGameScene(*TheWorld, level);
}

void GameSceneWorld::Boot(std::uint64_t seed) {
    Fresh(seed, {});
    TheWorld->Service<engine::SceneManager>().LoadSceneAsync("Boot");
}

void GameSceneWorld::Open(std::uint64_t seed, const std::string& level) {
    Fresh(seed, level);
    engine::GameObject& pilot = TheWorld->CreateGameObject("Autopilot");
    TheWorld->DontDestroyOnLoad(pilot);
    pilot.AddComponent<app::Autopilot>(seed);
    TheWorld->Service<engine::SceneManager>().LoadSceneAsync("Game");
}

void GameSceneWorld::CallOffTheChase() {
    if (auto* heat = TheWorld->FindObjectOfType<game::HeatController>()) {
        heat->RemoveHeat();
        heat->GetGameObject().SetActive(false);
    }
    // The fixture now answers the heat query itself, with -1.
    game::Events::OnGetHeatLevel.Subscribe({this, &GameSceneWorld::NoHeat});
}

void GameSceneWorld::CallOffTheGoal() {
    if (auto* goal = TheWorld->FindObjectOfType<game::LevelGoalTracker>()) {
        goal->GetGameObject().SetActive(false);
    }
}

engine::Transform* GameSceneWorld::Player() const {
    return game::Events::GetPlayerTransform();
}

game::PatchController* GameSceneWorld::Patches() const {
    return TheWorld->FindObjectOfType<game::PatchController>();
}

app::DriveLog* GameSceneWorld::Log() const {
    return TheWorld->FindObjectOfType<app::DriveLog>();
}

app::Autopilot* GameSceneWorld::Pilot() const {
    return TheWorld->FindObjectOfType<app::Autopilot>();
}
