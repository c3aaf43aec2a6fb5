#include "game/ui/UiTestWorld.h"

#include "game/core/Events.h"
#include "game/core/FlowViewData.h"
#include "game/ui/UiController.h"
#include "game/ui/splash/SplashViewController.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;

namespace {

constexpr const char* kBar = "Splash/Loading/Track/Bar";

// The shipped splash view loading a small scene; the view manager and the views are kept across the
// load, so they see it through.
class SplashViewTest : public UiTestWorld {
protected:
    SplashViewTest() {
        UseShippedView(View::Splash);
        Assets.Write("Scenes/Next", R"({"objects": [{"name": "Arrived"}]})");
        TheWorld->DontDestroyOnLoad(*engine::UiPointer::Find("Views"));
        TheWorld->DontDestroyOnLoad(Views().GetGameObject());
    }

    void ShowSplash(const std::string& scene) {
        Events::ShowView(View::Splash, false, SplashData{scene, [this] {
                                                             ++Callbacks;
                                                             ArrivedAtCallback =
                                                                 TheWorld->Find("Arrived") != nullptr;
                                                         }});
    }

    // Among the views, or on its own canvas once it has let the scene in; -1 when it is neither.
    static float Bar() {
        for (const std::string parent : {"Views/", "SplashCanvas/"}) {
            if (engine::GameObject* bar = engine::UiPointer::Find(parent + kBar)) {
                return bar->GetTransform().LocalScale().x;
            }
        }
        return -1.0f;
    }

    SplashViewController& Splash() {
        return *static_cast<SplashViewController*>(Views().GetCachedViewController(View::Splash));
    }

    int Callbacks = 0;
    bool ArrivedAtCallback = false;
};

// The scene is there at once, yet the bar takes its three seconds; the scene is let in when the bar is
// full (at 0.995, two decimals) and the callback runs once it is active.
TEST_F(SplashViewTest, TheBarFillsInThreeSecondsWhateverTheLoadThenTheSceneComesInAndTheCallbackRuns) {
    ShowSplash("Next");
    Frames(1);
    ASSERT_NE(Splash().Operation(), nullptr);
    EXPECT_NEAR(Bar(), kFrame / 3, 1e-4f) << "from empty, one frame's worth";
    Seconds(1.5);
    EXPECT_NEAR(Bar(), 0.5f, 0.02f) << "a third of the width per second";
    EXPECT_FLOAT_EQ(Splash().Operation()->Progress(), SplashViewController::kLoadedProgress);
    EXPECT_EQ(TheWorld->FindScene("Next"), nullptr) << "the loaded scene waits for the bar";

    int frames = 1 + 90;
    while (Bar() < 0.995f && frames < 400) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 0.995 * 3 * 60, 2) << "three seconds of frames to 0.995";
    EXPECT_EQ(Splash().Operation(), nullptr) << "let in in the frame the bar is full";
    EXPECT_EQ(Callbacks, 0) << "not before the scene is active";
    Frames(1);
    EXPECT_EQ(Callbacks, 1);
    EXPECT_TRUE(ArrivedAtCallback) << "the new scene's objects are there when the callback runs";
    EXPECT_TRUE(engine::UiPointer::Find("SplashCanvas/Splash")) << "kept over the new scene, leaving";
    Seconds(1.1);
    EXPECT_FALSE(engine::UiPointer::Find("SplashCanvas")) << "gone once it has left";
    EXPECT_EQ(Callbacks, 1);
}

TEST_F(SplashViewTest, TheBarFollowsTheGameClock) {
    engine::Time::SetTimeScale(0.5f);
    ShowSplash("Next");
    Seconds(3);
    EXPECT_NEAR(Bar(), 0.5f, 0.02f);
    engine::Time::SetTimeScale(0.0f);
    Seconds(1);
    EXPECT_NEAR(Bar(), 0.5f, 0.02f) << "a paused game holds the bar";
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Callbacks, 0);
}

// Every showing starts from an empty bar and loads afresh.
TEST_F(SplashViewTest, EveryShowingStartsFromAnEmptyBar) {
    ShowSplash("Next");
    Seconds(2);
    ASSERT_GT(Bar(), 0.5f);
    Seconds(2.2);
    ASSERT_EQ(Callbacks, 1);
    ShowSplash("Next");
    Frames(1);
    EXPECT_NEAR(Bar(), kFrame / 3, 1e-4f);
    Seconds(4.2);
    EXPECT_EQ(Callbacks, 2);
}

// The view goes (its scene unloads, the program quits) while its routine waits on the load: the load
// itself is left whole for the scene manager, which still lets the scene in.
TEST_F(SplashViewTest, ASplashThatGoesWhileItWaitsLeavesTheLoadWhole) {
    ShowSplash("Next");
    Frames(1);
    ASSERT_NE(Splash().Operation(), nullptr);
    TheWorld->DestroyImmediate(Splash().GetGameObject());
    Frames(3);
    EXPECT_NE(TheWorld->FindScene("Next"), nullptr);
    EXPECT_EQ(Callbacks, 0);
}

TEST_F(SplashViewTest, ASceneThatCannotLoadStopsTheBarAndNeverCallsBack) {
    ShowSplash("Missing");
    Seconds(4);
    EXPECT_EQ(Callbacks, 0);
    EXPECT_EQ(Splash().Operation(), nullptr);
    EXPECT_LT(Bar(), 0.995f);
    ASSERT_FALSE(Logged.Texts(engine::LogLevel::Error).empty());
    EXPECT_NE(Logged.Texts(engine::LogLevel::Error).front().find("\"Missing\""), std::string::npos)
        << Logged.Texts(engine::LogLevel::Error).front();
}

TEST_F(SplashViewTest, ShowingWithoutASceneToLoadIsRefusedByName) {
    Frames(1);
    auto* controller = &Create("Probe").AddComponent<SplashViewController>();
    try {
        controller->Show(std::any{});
        FAIL() << "expected a refusal";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("SplashData"), std::string::npos) << e.what();
    }
}

} // namespace
