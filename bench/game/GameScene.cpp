/*
 * Builds a running game scene for benchmarks and takes it down again. The constructor resets the
 * process-wide state, creates the world, loads the scene with an autopilot in it and ticks until a
 * run should have started, then adds patches up to the requested number and lets them settle. The
 * destructor undoes this in an order that matters, because the globals and the world refer to one
 * another's objects.
 */
#include "game/GameScene.h"

#include "app/Autopilot.h"
#include "app/GameSceneStart.h"
#include "game/GameModule.h"
#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/ResourceLoader.h"
#include "game/services/LocalAds.h"
#include "game/world/PatchController.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <cstdlib>
#include <stdexcept>

namespace bench {

GameScene::GameScene(int patches) {
    engine::Log::SetConsoleEnabled(false);
    // The final 0 keeps a value already set in the environment; otherwise the null driver is
    // chosen, so no sound device is needed.
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::AssetRoot::Set(engine::AssetRoot::FindDefault("/proc/self/exe"));
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    engine::PreferenceStore::SetCurrent(&m_preferences);
    game::Configs::Clear();
    game::ResourceLoader::ClearPool();
    // A fixed seed starts the random sequence at the same point for each scene built.
    engine::Random::Seed(1);
    m_world = std::make_unique<engine::World>();
    // The program's own ad network: the game scene initialises the ads when a run starts.
    m_ads = std::make_unique<game::LocalAds>(*m_world);
    app::PrepareGameScene(*m_world, "");
    engine::GameObject& pilot = m_world->CreateGameObject("Autopilot");
    // The pilot is created before the scene is loaded, so it has to be marked to survive the load.
    m_world->DontDestroyOnLoad(pilot);
    pilot.AddComponent<app::Autopilot>(1);
    m_world->Service<engine::SceneManager>().LoadSceneAsync("Game");
    for (int frame = 0; frame < 300; ++frame) {
        m_world->Tick(kFrame);
    }
    game::PatchController* registry = m_world->FindObjectOfType<game::PatchController>();
    engine::GameObject* first =
        registry && registry->PatchCount() > 0 ? registry->Patches().front() : nullptr;
    if (!first || !game::Events::GetPlayerTransform()) {
        throw std::runtime_error("the game scene did not start a run");
    }
    const game::TemplatePtr patch = game::ResourceLoader::GetResource("Patches/Downtown");
    const engine::Vector3 origin = first->GetTransform().Position();
    // Extra patches go three to a row behind the first one, starting two rows back. For i = 4 the
    // offset is x = 0, z = -1500. The loop counts registered patches, not spawns, so it relies on
    // each spawn raising PatchCount and adds none when there are already enough.
    for (int i = 0; registry->PatchCount() < patches; ++i) {
        const float row = static_cast<float>(i % 3 - 1);
        const int rowsBack = 2 + i / 3;
        const float back = static_cast<float>(rowsBack);
        game::Events::SpawnPatch(origin + engine::Vector3{row * 500.0f, 0.0f, -back * 500.0f}, patch);
    }
    for (int frame = 0; frame < 120; ++frame) {
        m_world->Tick(kFrame);
    }
}

GameScene::~GameScene() {
    // The ads were constructed with a reference to the world, so they go first.
    m_ads.reset();
    m_world.reset();
    engine::SceneManager::ClearAfterFirstSceneLoad();
    game::Configs::Clear();
    game::ResourceLoader::ClearPool();
    // The preferences are a member of this object, so the global pointer is cleared before they
    // are destroyed, but only after the world has gone.
    engine::PreferenceStore::SetCurrent(nullptr);
    engine::Log::SetConsoleEnabled(true);
}

int GameScene::Patches() const {
    return m_world->FindObjectOfType<game::PatchController>()->PatchCount();
}

} // namespace bench
