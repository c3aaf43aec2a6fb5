#include "game/ui/UiTestWorld.h"

#include "game/core/Events.h"
#include "game/core/HubSpy.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

// The real pause template over a frozen game, with stand-ins for the views it leads to, writing down
// what it asks of the game flow.
class PauseViewTest : public UiTestWorld {
protected:
    PauseViewTest() {
        UseShippedView(View::Pause);
        WriteView(View::Photo, R"([{"type": "RectTransform"}, {"type": "ProbeView"}])");
        Listen(true);
        engine::Time::SetTimeScale(0.0f);
    }
    ~PauseViewTest() override {
        Listen(false);
        engine::Time::SetTimeScale(1.0f);
    }

    void ShowPause() {
        Events::ShowView(View::Pause);
        Frames(2);
        Seconds(1.1); // the enter animation runs on real time
        std::exchange(Hub.Calls, {});
    }
    std::int64_t NextFrame() const { return TheWorld->GetClock().FrameCount + 1; }
    engine::ScriptedInput& Keys() { return m_keys; }

    HubSpy Hub;

private:
    void Resume() { Hub.Calls.push_back("GameResume"); }
    void ReturnToHome() { Hub.Calls.push_back("ReturnToHome"); }
    void Listen(bool add) {
        const Delegate<void()> resume(this, &PauseViewTest::Resume);
        const Delegate<void()> home(this, &PauseViewTest::ReturnToHome);
        Events::OnGameResume = add ? Events::OnGameResume + resume : Events::OnGameResume - resume;
        Events::OnReturnToHome = add ? Events::OnReturnToHome + home : Events::OnReturnToHome - home;
    }

    engine::ScriptedInput m_keys{TheWorld->Service<engine::InputSystem>()};
};

TEST_F(PauseViewTest, ItComesUpWhileTimeStandsStill) {
    Events::ShowView(View::Pause);
    Frames(2);
    Seconds(1.1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Hub.Calls, (std::vector<std::string>{"ShowView Pause"})) << "no sound, no camera of its own";
    ASSERT_TRUE(engine::UiPointer::Click("Views/Pause/Resume"))
        << "interactable after its real-time animation";
}

struct ButtonCase {
    const char* Button;
    std::vector<std::string> Calls;
};

class PauseButtonTest : public PauseViewTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PauseButtonTest, EachButtonAsksTheGameFlowForItsStep) {
    ShowPause();
    ASSERT_TRUE(engine::UiPointer::Click(std::string("Views/Pause/") + GetParam().Button));
    EXPECT_EQ(Hub.Calls, GetParam().Calls);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseButtonTest,
                         ::testing::Values(ButtonCase{"Resume", {"GameResume"}},
                                           ButtonCase{"Home", {"PlayAudio GenericUiClick", "ReturnToHome"}},
                                           ButtonCase{"Photo",
                                                      {"PlayAudio GenericUiClick", "ShowView Photo"}}),
                         [](const auto& param) { return std::string(param.param.Button); });

TEST_F(PauseViewTest, AGalleryButtonDoesNothing) {
    Assets.Write("Pause", R"({"name": "Pause", "active": false, "components": [
        {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1]}, {"type": "CanvasGroup"},
        {"type": "GenericViewTransition", "CanvasGroup": ""}, {"type": "PauseViewController"},
        {"type": "PauseViewRefs", "GalleryButton": "Gallery", "ViewTransition": ""}],
      "children": [{"name": "Gallery", "components": [{"type": "RectTransform", "SizeDelta": [200, 100]},
        {"type": "UiImage"}, {"type": "Button"}]}]})");
    ShowPause();
    ASSERT_TRUE(engine::UiPointer::Click("Views/Pause/Gallery"));
    Frames(2);
    EXPECT_TRUE(Hub.Calls.empty());
    EXPECT_TRUE(Events::GetIsViewActive(View::Pause));
}

// Once another view has replaced it, its buttons (live through the leave animation) ask for nothing.
TEST_F(PauseViewTest, ALeavingPauseViewResumesAndGoesHomeNoMore) {
    ShowPause();
    Events::ShowView(View::Photo);
    Hub.Calls.clear();
    ASSERT_TRUE(engine::UiPointer::Click("Views/Pause/Home"));
    ASSERT_TRUE(engine::UiPointer::Click("Views/Pause/Resume"));
    EXPECT_TRUE(Hub.Calls.empty());
}

struct KeyCase {
    const char* Name;
    engine::Key Key;
};

class PauseKeyTest : public PauseViewTest, public ::testing::WithParamInterface<KeyCase> {};

// The resume comes at the end of the frame, after the updates: the HUD it brings back must not take
// the same press for its own (P pauses it, Escape loses the run).
TEST_P(PauseKeyTest, ThePauseAndBackKeysResumeOncePerPressAfterTheFrame) {
    ShowPause();
    Keys().Tap(GetParam().Key, NextFrame(), 5);
    Frames(1);
    EXPECT_EQ(Hub.Calls, (std::vector<std::string>{"GameResume"}));
    Frames(10);
    EXPECT_EQ(Hub.Calls, (std::vector<std::string>{"GameResume"})) << "a held key is one press";
}

// Pauses the way the HUD does: on the key, in this frame's updates.
class PauseOnKey : public engine::Component {
    ENGINE_COMPONENT(PauseOnKey)

public:
    engine::Key Key = engine::Key::P;
    bool Armed = false;
    void Update() override {
        if (Armed && engine::Input::GetKeyDown(Key)) {
            Events::ShowView(View::Pause);
        }
    }
};

TEST_P(PauseKeyTest, TheKeyThatBroughtThePauseViewUpDoesNotResume) {
    // Older than the view, as the HUD is: the view comes up in the middle of the frame's updates.
    PauseOnKey& pauser = Create("Pauser").AddComponent<PauseOnKey>();
    pauser.Key = GetParam().Key;
    ShowPause();
    Events::ShowView(View::Photo);
    Seconds(1.1);
    pauser.Armed = true;
    Hub.Calls.clear();
    Keys().Tap(GetParam().Key, NextFrame(), 1);
    Frames(3);
    EXPECT_EQ(Hub.Calls, (std::vector<std::string>{"ShowView Pause"}));
    EXPECT_TRUE(Events::GetIsViewActive(View::Pause));
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseKeyTest,
                         ::testing::Values(KeyCase{"P", engine::Key::P},
                                           KeyCase{"Escape", engine::Key::Escape}),
                         [](const auto& param) { return std::string(param.param.Name); });

} // namespace
