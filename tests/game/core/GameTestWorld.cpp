#include "game/core/GameTestWorld.h"

#include "game/GameModule.h"
#include "game/data/Configs.h"
#include "game/data/ResourceLoader.h"

#include "engine/assets/SceneManager.h"

#include <cstdlib>

GameTestWorld::GameTestWorld() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    game::RegisterGameTypes();
    engine::PreferenceStore::SetCurrent(&Store);
    game::Configs::Clear();
    game::ResourceLoader::ClearPool();
}

GameTestWorld::~GameTestWorld() {
    TheWorld.reset(); // its components unsubscribe and may still read preferences
    engine::SceneManager::ClearAfterFirstSceneLoad(); // the start-up hook belongs to this test's world
    game::Configs::Clear();
    game::ResourceLoader::ClearPool();
    engine::PreferenceStore::SetCurrent(nullptr);
}
