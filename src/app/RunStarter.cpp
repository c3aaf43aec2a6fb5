#include "app/RunStarter.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/LevelData.h"
#include "game/data/LevelsConfig.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace app {
namespace {

using game::Events;

const game::LevelData* FindLevel(const game::LevelsConfig& levels, const std::string& name) {
    for (const game::LevelData& level : levels.GetLevels()) {
        const std::string& key = level.BaseKey();
        if (key == name || key.substr(key.find_last_of('/') + 1) == name) {
            return &level;
        }
    }
    return nullptr;
}

std::string LevelNames(const game::LevelsConfig& levels) {
    std::string names;
    for (const game::LevelData& level : levels.GetLevels()) {
        const std::string& key = level.BaseKey();
        names += (names.empty() ? "" : ", ") + key.substr(key.find_last_of('/') + 1);
    }
    return names;
}

// The play button's sequence: the current level (kept when one is shown), then the level to play,
// whose arrival with the vehicle starts the game.
void Play(const std::string& key) {
    Events::DoLoadCurrentLevel([key](game::LevelInfo*) {
        Events::DoLoadLevel(key, [](game::LevelInfo* level) {
            if (level) {
                Events::DoFireGameStart();
            }
        });
    });
}

} // namespace

void RunStarter::Start() {
    StartRoutine(StartRun());
}

// The configuration arrives over the first frames after the scene.
engine::Routine RunStarter::StartRun() {
    while (!game::Configs::LevelsConfig || !game::Configs::ShopConfig) {
        co_await engine::Wait::NextFrame();
    }
    const game::LevelsConfig& levels = *game::Configs::LevelsConfig;
    const game::LevelData* chosen = Level.empty() ? levels.GetCurrentLevel() : FindLevel(levels, Level);
    if (!chosen) {
        engine::Log::Error(Level.empty() ? std::string("RunStarter: no level is selected, so no run starts")
                                         : "RunStarter: there is no level \"" + Level +
                                               "\"; the levels are " + LevelNames(levels));
        engine::Application::Quit();
        co_return;
    }
    // The patches ahead are the selected level's, so the level to play is selected first, as a pick in
    // the levels view would be.
    levels.ChangeSelection(chosen->BaseKey());
    Play(chosen->BaseKey());
    // Reached through the splash, the game flow initialises the ads after asking for the level;
    // started here, the run does, so continues can be paid for with a rewarded advertisement.
    Events::DoInitAds();
}

} // namespace app
