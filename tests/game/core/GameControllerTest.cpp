/*
 * Checks the game controller's flow on its own: tests raise hub events or call its methods, then
 * compare the recorded hub calls, the game state and the time scale. No real views take part, so a
 * test plays their role by running the callback found in the recorded view arguments. The
 * controller reacts to events as soon as it is created, but its start-up step waits for the first
 * frame. Preferences that steer start-up must therefore be stored before that frame runs.
 */
#include "game/core/ConfigSamples.h"
#include "game/core/GameTestWorld.h"
#include "game/core/HubSpy.h"

#include "game/core/FlowViewData.h"
#include "game/core/GameController.h"
#include "game/core/LevelInfo.h"
#include "game/core/ScoresController.h"
#include "game/data/Prefs.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

#include <functional>

using namespace game;

namespace {

class GameControllerTest : public GameTestWorld {
protected:
    // Created on first use so a test can prepare preferences and configurations beforehand.
    // DefaultView is set after the component is added, but still ahead of the first frame; later
    // calls return the same controller.
    GameController& Controller() {
        if (!m_controller) {
            auto& controller = Create("GameController").AddComponent<GameController>();
            controller.DefaultView = View::Splash;
            m_controller = &controller;
        }
        return *m_controller;
    }
    // The calls seen since the last look.
    std::vector<std::string> TakeCalls() { return std::exchange(Spy.Calls, {}); }

    HubSpy Spy;

private:
    // Not owned, only remembered; the component belongs to its game object in the world.
    GameController* m_controller = nullptr;
};

} // namespace

// No frame is run here, so the frame rate, the move to the persistent scene and the state answer
// must all be in place once the component has been added.
TEST_F(GameControllerTest, RunsAtSixtyFramesAndSurvivesSceneLoads) {
    GameController& controller = Controller();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(controller.GetGameObject().SceneHandle(), engine::World::kPersistentScene);
    EXPECT_EQ(Events::GetGameState(), GameState::None);
}

TEST_F(GameControllerTest, AFirstRunAsksForConsentBeforeTheSplash) {
    Controller();
    Frames(1);
    ASSERT_EQ(TakeCalls(), (std::vector<std::string>{"ShowView GDPR"}));
    auto* consent = Spy.LastArgs<GdprViewData>(View::GDPR);
    ASSERT_NE(consent, nullptr);

    // Plays the consent view's answer. This callback leads only to the splash request; the click
    // sound, the hiding of the view and the first InitAds of a full boot do not come from it.
    consent->Callback();
    ASSERT_EQ(TakeCalls(), (std::vector<std::string>{"ShowView Splash"}));
    auto* splash = Spy.LastArgs<SplashData>(View::Splash);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->SceneName, "Game");

    // Plays the finished splash. The level is requested before the home view is shown, and ads are
    // initialised last.
    splash->Callback();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"LoadCurrentLevel", "ShowView Home", "InitAds"}));
}

// The stored value is 0, so the controller must look at whether the key exists rather than at its
// value.
TEST_F(GameControllerTest, AnyStoredAnswerSkipsTheConsentView) {
    Prefs::SetInt("Consent", 0);
    Controller();
    Frames(1);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ShowView Splash"}));
}

// A program started straight in the game scene has no first scene to ask for consent or to load the
// game behind the splash; whoever started there starts the run.
TEST_F(GameControllerTest, AControllerWakingUpInTheGameSceneRunsNoStartUpStep) {
    // The first run must come first, since the consent stored in the second round would remain for
    // any round after it.
    for (bool consentStored : {false, true}) {
        SCOPED_TRACE(consentStored ? "consent stored" : "first run");
        if (consentStored) {
            Prefs::SetInt("Consent", 1);
        }
        const int game = TheWorld->CreateScene("Game");
        // The scene has to be active before the controller is added, because the check is about
        // the scene it wakes up in.
        TheWorld->SetActiveScene(game);
        // Bypasses the Controller() helper, which would hand back the first round's destroyed
        // controller in the second round.
        auto& controller = Create("GameController").AddComponent<GameController>();
        controller.DefaultView = View::Splash;
        Frames(2);
        EXPECT_EQ(TakeCalls(), std::vector<std::string>{});
        EXPECT_EQ(Events::GetGameState(), GameState::None);
        TheWorld->Destroy(controller.GetGameObject());
        Frames(1);
    }
}

TEST_F(GameControllerTest, FlowHandlersFollowTheStateTableFromAnyState) {
    Configs::LevelsConfig = samples::Levels({samples::Level("Levels/A", LevelState::Selected)});
    // Its presence adds "ValueChanged Coin 0" to the lose row; without it, the same step in
    // TriggersStartTheirFlowStep records only the view.
    TheWorld->CreateGameObject("Scores").AddComponent<ScoresController>();
    struct Case {
        const char* Event;
        std::function<void()> Raise;
        GameState Before;
        GameState After;
        std::vector<std::string> Calls;
        float TimeScale; // after the handler, starting from 0.5
    };
    // Rows run in this order on a single controller. The lose row has to stand before the continue
    // row, because a loss after a continue shows Lose instead of Continue. The restart row lists
    // no GameStart, since nobody here answers LoadLevel with a level.
    const Case cases[] = {
        {"start",
         Events::DoFireGameStart,
         GameState::Over,
         GameState::Start,
         {"GameStart", "CloseScreenshot blur", "ShowView HUD"},
         0.5f},
        {"pause",
         Events::DoFireGamePause,
         GameState::Start,
         GameState::Pause,
         {"ChangeCameraState Pause", "ShowView Pause"},
         0.0f},
        {"resume",
         Events::DoFireGameResume,
         GameState::Pause,
         GameState::Start,
         {"PlayAudio GenericUiClick", "ShowView HUD"},
         1.0f},
        {"lose",
         Events::DoFireGameLose,
         GameState::Start,
         GameState::Over,
         {"ValueChanged Coin 0", "ShowView Continue"},
         0.5f},
        {"continue",
         Events::DoFireGameContinueRewarded,
         GameState::Over,
         GameState::Start,
         {"CloseScreenshot blur", "HideView Continue", "ShowView HUD"},
         0.5f},
        {"restart",
         Events::DoFireGameRestart,
         GameState::Completed,
         GameState::Start,
         {"CloseScreenshot blur", "UnloadLevel", "LoadLevel Levels/A"},
         0.5f},
        {"home",
         Events::DoFireReturnToHome,
         GameState::Over,
         GameState::Over,
         {"UnloadLevel", "LoadCurrentLevel", "ShowView Home"},
         1.0f},
        {"won",
         Events::DoFireGameWon,
         GameState::Start,
         GameState::Completed,
         {"ShowView Win", "ValueChanged Coin 0"},
         0.5f},
    };
    GameController& controller = Controller();
    for (const Case& c : cases) {
        // Forces the starting state, which need not be the one the previous row ended in. A time
        // scale of 0.5 is neither paused nor normal, so a row that still expects 0.5 proves the
        // handler left time alone, while 0 and 1 show that it set it.
        controller.CurrentGameState = c.Before;
        engine::Time::SetTimeScale(0.5f);
        TakeCalls();
        c.Raise();
        EXPECT_EQ(controller.CurrentGameState, c.After) << c.Event;
        EXPECT_EQ(Events::GetGameState(), c.After) << c.Event;
        EXPECT_EQ(TakeCalls(), c.Calls) << c.Event;
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.TimeScale) << c.Event;
    }
}

// A loss offers Continue until the offer has been used; after that it leads to Lose, even when
// losses repeat. Only a new game start brings the offer back, so the steps depend on one another
// and must stay in order.
TEST_F(GameControllerTest, TheContinueOfferIsMadeOncePerRun) {
    Controller();
    struct Step {
        std::function<void()> Raise;
        const char* ViewShown;
    };
    const Step steps[] = {
        {Events::DoFireGameStart, "ShowView HUD"},
        {Events::DoFireGameLose, "ShowView Continue"}, // first loss of the run
        {Events::DoFireGameContinueRewarded, "ShowView HUD"},
        {Events::DoFireGameLose, "ShowView Lose"}, // a loss after a continue
        {Events::DoFireGameLose, "ShowView Lose"},
        {Events::DoFireGameStart, "ShowView HUD"}, // a new run offers it again
        {Events::DoFireGameLose, "ShowView Continue"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Drops earlier calls, so Saw can match only what this step shows.
        TakeCalls();
        steps[i].Raise();
        EXPECT_TRUE(Spy.Saw(steps[i].ViewShown)) << "step " << i;
    }
}

TEST_F(GameControllerTest, RestartStartsTheGameOnlyWhenALevelArrives) {
    Configs::LevelsConfig = samples::Levels({samples::Level("Levels/A", LevelState::Selected)});
    Controller();
    auto& level = Create("Level").AddComponent<LevelInfo>();
    struct Loader {
        LevelInfo* Delivered;
        // Answers within the call, so the outcome of the restart can be checked straight after
        // raising it.
        void OnLoadLevel(const std::string&, const LevelCallback& callback) { callback(Delivered); }
    };
    // The cast gives both list entries the same pointer type, without which the loop's list type
    // could not be deduced.
    for (LevelInfo* delivered : {static_cast<LevelInfo*>(nullptr), &level}) {
        Loader loader{delivered};
        Events::OnLoadLevel.Subscribe({&loader, &Loader::OnLoadLevel});
        TakeCalls();
        Events::DoFireGameRestart();
        // The loader lives for one round only and must be gone from the event before the next one
        // subscribes. With a null level the state still becomes Start, but no GameStart is raised.
        Events::OnLoadLevel.Unsubscribe({&loader, &Loader::OnLoadLevel});
        EXPECT_EQ(Spy.Saw("GameStart"), delivered != nullptr);
        EXPECT_EQ(Events::GetGameState(), GameState::Start);
    }
}

TEST_F(GameControllerTest, RestartWithoutASelectedLevelFails) {
    Configs::LevelsConfig = samples::Levels({samples::Level("Levels/A", LevelState::Locked)});
    Configs::LevelsConfig->Levels[0].LockLevel(); // the start selected it; nothing is selected now
    Controller();
    // The handler's exception passes through the raise to the caller, so a restart with nothing to
    // load cannot go unnoticed.
    EXPECT_THROW(Events::DoFireGameRestart(), std::logic_error);
}

// Three kills are worth 30 in the run score, and 150 + 30 gives 180. The coins are stored after
// both components exist, so the win has to add to the value saved at that moment, not to one read
// at creation.
TEST_F(GameControllerTest, AWinAddsTheRunScoreToTheSavedCoins) {
    TheWorld->CreateGameObject("Scores").AddComponent<ScoresController>();
    Controller();
    Prefs::SetInt("Coin", 150);
    Events::DoFireGameStart();
    Events::UpdateKillCount(3);
    Events::DoFireGameWon();
    EXPECT_EQ(Prefs::GetInt("Coin"), 180);
    EXPECT_EQ(Events::GetGameState(), GameState::Completed);
}

// Unlike the pause and resume events, these methods change only the time scale and the Pause view:
// no state change, no camera change and no HUD.
TEST_F(GameControllerTest, PauseAndResumeTriggersLeaveTheStateAlone) {
    GameController& controller = Controller();
    controller.CurrentGameState = GameState::Start;
    controller.Pause();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ShowView Pause"}));
    controller.Resume();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"HideView Pause"}));
    EXPECT_EQ(controller.CurrentGameState, GameState::Start);
}

TEST_F(GameControllerTest, TriggersStartTheirFlowStep) {
    GameController& controller = Controller();
    struct Case {
        const char* Trigger;
        std::function<void()> Run;
        std::vector<std::string> Calls;
    };
    const Case cases[] = {
        {"StartGame", [&] { controller.StartGame(); }, {"GameStart", "CloseScreenshot blur", "ShowView HUD"}},
        {"GameLose", [&] { controller.GameLose(); }, {"ShowView Continue"}},
        {"Continue",
         [&] { controller.Continue(); },
         {"CloseScreenshot blur", "HideView Continue", "ShowView HUD"}},
        {"CarUnlockView", [&] { controller.CarUnlockView(); }, {"ShowView CarUnlock"}},
        {"Photo", [&] { controller.Photo(); }, {"ShowView Photo overlay"}},
        {"Screenshot", [&] { controller.Screenshot(); }, {"TakeScreenshot"}},
    };
    for (const Case& c : cases) {
        TakeCalls();
        c.Run();
        EXPECT_EQ(TakeCalls(), c.Calls) << c.Trigger;
    }
}

TEST_F(GameControllerTest, TheAdBreakHidesItselfWhateverTheInterstitialDid) {
    Controller().AdBreak();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ShowView AdBreak overlay"}));
    auto* data = Spy.LastArgs<AdBreakViewData>(View::AdBreak);
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->Delay, 3.0f);
    // The same callback is run twice, each time requesting a new interstitial; the newest
    // completion handler is then told either outcome, and both must hide the view. The delay is
    // only passed on to the view, so nothing is waited for here.
    for (bool completed : {false, true}) {
        data->Callback();
        ASSERT_FALSE(Spy.Interstitials.empty());
        Spy.Interstitials.back()(completed);
        EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"ShowInterstitial", "HideView AdBreak"}));
    }
}

// Asking for the volume has a side effect: the device stays at 1 through the start-up frames and
// drops to the stored 0 only when GetVolume is called.
TEST_F(GameControllerTest, TheStoredVolumeAppliesOnlyWhenAskedFor) {
    Prefs::SetFloat("Volume", 0.0f);
    Controller();
    auto& audio = TheWorld->Service<engine::AudioDevice>();
    Frames(2);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Events::GetVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.0f);
}

// With no stored key the query reports the device's own volume, here 0.25, and must not save it as
// if the player had chosen it.
TEST_F(GameControllerTest, WithoutAStoredVolumeThePlatformVolumeStays) {
    Controller();
    auto& audio = TheWorld->Service<engine::AudioDevice>();
    audio.SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(Events::GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.25f);
    EXPECT_FALSE(Prefs::HasKey("Volume"));
}

// Deactivating the object takes its handlers off the hub, so a state query finds no subscriber and
// throws, and a game start causes no screenshot or view calls.
TEST_F(GameControllerTest, AnInactiveControllerAnswersNothing) {
    Controller().GetGameObject().SetActive(false);
    EXPECT_THROW(Events::GetGameState(), WiringFault);
    TakeCalls();
    Events::DoFireGameStart();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"GameStart"})); // only the spy heard it
}
