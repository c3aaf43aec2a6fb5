/*
 * Turns parsed options into one run of the program and its exit code. Run sets up stop signals,
 * the log file, the asset root and the type registries, in that order, then hands over to the
 * asset check or to Play. Play opens the preferences, builds a world in an inner scope, starts the
 * scene load and gives control to the headless or windowed loop. A summary filled by that loop is
 * printed as one JSON line once the world is gone. Exit codes are shared by both paths: 2 for a
 * bad log file or scene name, 1 for failed assets or a failed start, 128 plus the signal number
 * for a stop.
 */
#include "app/App.h"

#include "app/Autopilot.h"
#include "app/DesktopServices.h"
#include "app/GameSceneStart.h"
#include "app/HeadlessLoop.h"
#include "app/PresentationChecks.h"
#include "app/RunSummary.h"
#include "app/StopSignals.h"
#include "app/WindowedLoop.h"
#include "engine/EngineTypes.h"
#include "engine/assets/AssetChecker.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunReport.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "dev/DevelopmentHud.h"
#include "dev/DevelopmentTypes.h"
#include "game/GameModule.h"
#include "game/services/LocalAds.h"
#include "game/ui/hud/HudDesktopControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace app {
namespace {

int CheckAssets() {
    RegisterPresentationChecks();
    engine::AssetReport report = engine::AssetChecker::CheckAll(&StopRequested);
    // A stopped check returns before anything is listed, so a partial count is never taken for a
    // full result. SIGINT, signal 2, gives exit code 130.
    if (report.Stopped) {
        std::cerr << "heatrun: stopped by " << StopSignalName() << " before every asset was checked\n";
        return 128 + StopSignal();
    }
    for (const std::string& warning : report.Warnings) {
        std::cout << "warning: " << warning << '\n';
    }
    for (const std::string& error : report.Errors) {
        std::cout << "error: " << error << '\n';
    }
    std::cout << report.FilesChecked << " assets checked, " << report.Errors.size() << " errors, "
              << report.Warnings.size() << " warnings\n";
    // Warnings alone still count as success; one error is enough for 1.
    return report.Errors.empty() ? 0 : 1;
}

// The player's progress lives in a database in the data folder; if that cannot be had the game
// still starts, on a store that forgets, and says so.
std::unique_ptr<engine::PreferenceStore> OpenPreferences(const AppOptions& options) {
    try {
        std::filesystem::path file = engine::DataFolder(options.DataDir) / "preferences.db";
        std::string report;
        auto store = engine::SqlitePreferenceStore::Open(file, &report);
        // Logged whether or not a store came back, since opening can succeed and still have
        // something to tell.
        if (!report.empty()) {
            engine::Log::Warning(report);
        }
        // A null store falls through to the same in-memory fallback as an exception does.
        if (store) {
            return store;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
    engine::Log::Warning("preferences: progress will not be saved in this run");
    return std::make_unique<engine::MemoryPreferenceStore>();
}

bool SceneFileExists(const std::string& scene) {
    const auto file = engine::AssetRoot::FileFor("Scenes/" + scene);
    std::error_code ignored; // a name too long for the file system is just no such scene
    return file && std::filesystem::is_regular_file(*file, ignored);
}

// Quits the run as soon as the start scene has failed, so a failed start ends instead of playing an
// empty world.
class StartWatch {
public:
    StartWatch(engine::World& world, std::shared_ptr<engine::SceneLoadOperation> start)
        : m_world(world), m_start(std::move(start)) {
        // The handler is bound to this object's address, which is why the class cannot be copied
        // and why the destructor must remove the same pair. The world has to outlive the watch.
        world.AddFrameHandler(engine::FramePhase::AssetCompletions, {this, &StartWatch::QuitOnFailure});
    }
    ~StartWatch() {
        m_world.RemoveFrameHandler(engine::FramePhase::AssetCompletions, {this, &StartWatch::QuitOnFailure});
    }
    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;
    bool Failed() const { return m_start->Failed(); }
    const std::string& Error() const { return m_start->Error(); }

private:
    void QuitOnFailure() {
        if (m_start->Failed()) {
            engine::Application::Quit();
        }
    }

    engine::World& m_world;
    std::shared_ptr<engine::SceneLoadOperation> m_start;
};

int Play(const AppOptions& options) {
    // Checked before the preferences are opened or a world is built, so a mistyped name ends the
    // run early.
    if (!SceneFileExists(options.Scene)) {
        // A long name is cut for the message: 100 characters print as the first 80 followed by
        // "...".
        std::cerr << "heatrun: no scene named \"" << options.Scene.substr(0, 80)
                  << (options.Scene.size() > 80 ? "..." : "") << "\" in " << engine::AssetRoot::Get() << '\n';
        return 2;
    }
    auto preferences = OpenPreferences(options);
    // Only a raw pointer is handed over; the local unique_ptr keeps ownership, so the pointer is
    // cleared below before that local goes away.
    engine::PreferenceStore::SetCurrent(preferences.get());
    // Seeded before the world exists, so that draws made while it is built already follow the
    // run's seed.
    engine::Random::Seed(options.Seed);
    DesktopServices desktop(options.DataDir, !options.Headless);

    RunSummary summary;
    int exitCode = 0;
    {
        // The inner scope destroys the world while the preference store is still current, so
        // components that save during teardown still find it.
        engine::World world;
        // Every sound is made in the background from the start, so none is made in the frame that first
        // needs it (a tune takes several frames' worth of work).
        world.Service<engine::AudioClipLibrary>().PrepareFolder("Sounds");
        game::LocalAds ads(world);
        engine::ScriptedInput taps(world.Service<engine::InputSystem>());
        for (const KeyTap& tap : options.KeyTaps) {
            // Seconds become frames at 60 a second, never below frame 1: 0.5 gives frame 30, 0.0
            // gives frame 1.
            taps.Tap(tap.Key, std::max<std::int64_t>(1, std::llround(tap.Seconds * 60.0)));
        }
        // Declared after the world and so destroyed before it, while its handler can still be
        // removed. The load only starts here; the loop below has to run for it to finish.
        StartWatch start(world, world.Service<engine::SceneManager>().LoadSceneAsync(options.Scene));
        PrepareGameScene(world, options.Level);
        if (options.Autoplay) {
            engine::GameObject& pilot = world.CreateGameObject("Autopilot");
            // Without this the pilot would be lost when a scene load replaces what is in the
            // world.
            world.DontDestroyOnLoad(pilot);
            pilot.AddComponent<Autopilot>(options.Seed);
        }
        game::HudDesktopControls::SetPauseOnFocusLoss(options.FocusPause);
        if (options.Hud) {
            dev::ShowDevelopmentHud(world);
        }
        if (options.Headless) {
            InstallHeadlessDevices(world);
            exitCode = RunHeadless(options, world, summary);
        } else {
            exitCode = RunWindowed(options, world, summary);
        }
        // A failed start wins over a stop signal and over whatever the loop returned, so the exit
        // code is 1 even if both happened.
        if (start.Failed()) {
            std::cerr << "heatrun: the scene \"" << options.Scene << "\" did not start: " << start.Error()
                      << '\n';
            exitCode = 1;
        } else if (StopRequested()) {
            std::cerr << "heatrun: stopped by " << StopSignalName() << '\n';
            exitCode = 128 + StopSignal();
        }
    }
    engine::PreferenceStore::SetCurrent(nullptr);
    // Read after the world is destroyed, so entries added during its teardown are included.
    summary.Extra = engine::RunReport::Entries();
    std::cout << summary.ToJsonLine() << std::endl;
    return exitCode;
}

} // namespace

int Run(AppOptions options, const char* programPath) {
    InstallStopSignals();
    if (options.LogFile) {
        try {
            engine::Log::OpenFile(*options.LogFile);
        } catch (const std::exception& e) {
            std::cerr << "heatrun: " << e.what() << '\n';
            return 2;
        }
    }
    engine::AssetRoot::Set(options.AssetsDir.empty() ? engine::AssetRoot::FindDefault(programPath)
                                                     : options.AssetsDir);
    // Types are registered before either path reads assets, since scenes and checks both depend on
    // them.
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    dev::RegisterDevelopmentTypes();
    if (options.CheckAssets) {
        return CheckAssets();
    }
    // Headless runs choose OpenAL Soft's null output, so no sound device is needed. A value
    // already in the environment is kept, and the final 0 tells setenv not to overwrite either.
    if (options.Headless && !std::getenv("ALSOFT_DRIVERS")) {
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    engine::Audio::SetMuted(options.Mute);
    return Play(options);
}

} // namespace app
