/*
 * Gives each test a new world with a scene loaded, and scripted keys to play it. The constructor
 * registers the types and sets the asset root, which Open relies on.
 */
#include "SandboxWorld.h"

#include "dev/DevelopmentHud.h"
#include "dev/DevelopmentTypes.h"
#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/ResourceLoader.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/core/RunReport.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

SandboxWorld::SandboxWorld() {
    engine::AssetRoot::Set(std::string(HEATRUN_SOURCE_DIR) + "/assets");
    engine::RegisterEngineTypes();
    dev::RegisterDevelopmentTypes();
}

SandboxWorld::~SandboxWorld() {
    Keys.reset();
    engine::RunReport::Clear();
}

void SandboxWorld::Open(const std::string& scene, bool hud) {
    // The scripted input is built on the old world's InputSystem, so it must go before that world
    // is replaced.
    Keys.reset();
    TheWorld = std::make_unique<engine::World>();
    // Configs, pooled objects and the run report live outside the world and would carry over into
    // the next run. With the fixed seed, this lets two runs of a scene match.
    game::Configs::Clear();
    game::ResourceLoader::ClearPool();
    engine::RunReport::Clear();
    engine::Random::Seed(7);
    Keys = std::make_unique<engine::ScriptedInput>(TheWorld->Service<engine::InputSystem>());
    TheWorld->Service<engine::SceneManager>().LoadSceneAsync(scene);
    if (hud) {
        dev::ShowDevelopmentHud(*TheWorld);
    }
}

engine::Transform* SandboxWorld::Player() const {
    return game::Events::GetPlayerTransform();
}

void SandboxWorld::Tap(engine::Key key, int frames) {
    // Keys are set for the next frame, as the current one is already over: at frame 100 the tap is
    // due in frame 101, which Frames then runs.
    Keys->Tap(key, TheWorld->GetClock().FrameCount + 1);
    Frames(frames);
}

void SandboxWorld::Press(engine::Key key) {
    Keys->Press(key, TheWorld->GetClock().FrameCount + 1);
    Frames(1);
}

void SandboxWorld::Release(engine::Key key) {
    Keys->Release(key, TheWorld->GetClock().FrameCount + 1);
    Frames(1);
}

std::string WithOrWithoutHud(const ::testing::TestParamInfo<bool>& withHud) {
    return withHud.param ? "WithHud" : "WithoutHud";
}
