/*
 * Exercises the settings view: the sound switch, the privacy link, the buttons that lead elsewhere
 * and the back key. The fixture answers the view's volume question from the preference store and
 * sets the audio device to the same value, so a test can follow one press through picture, device
 * and store. HubSpy notes sounds and view changes, and the address opener notes links instead of
 * starting a browser. Tests show the view with ShowSettings and drop the calls that caused before
 * comparing.
 */
#include "game/ui/UiTestWorld.h"

#include "game/core/Events.h"
#include "game/core/HubSpy.h"
#include "game/data/Configs.h"
#include "game/data/Prefs.h"
#include "game/data/TeamConfig.h"
#include "support/RecordingAddressOpener.h"

#include "engine/audio/AudioDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

// The real settings template over stand-ins for home and the credits, with the game flow's answer to
// the volume question: the stored "Volume", applied to the platform.
class SettingsViewTest : public UiTestWorld {
protected:
    SettingsViewTest() {
        UseShippedView(View::Settings);
        for (View next : {View::Home, View::Credits}) {
            WriteView(next, R"([{"type": "RectTransform"}, {"type": "ProbeView"}])");
        }
        // A fresh config for each test, so the link cases can change the address without touching
        // another test's.
        Configs::TeamConfig = std::make_shared<TeamConfig>();
        Configs::TeamConfig->PrivacyPolicy = "https://heatrun.example/privacy";
        Events::OnGetVolume.Subscribe({this, &SettingsViewTest::StoredVolume});
    }
    // Removes the same delegate the constructor added; otherwise the event would keep calling a
    // destroyed fixture.
    ~SettingsViewTest() override { Events::OnGetVolume.Unsubscribe({this, &SettingsViewTest::StoredVolume}); }

    // A question with a side effect: whoever asks for the volume also has it applied to the
    // device. With nothing stored, the answer is full volume, 1.0.
    float StoredVolume() {
        const float volume = Prefs::GetFloat("Volume", 1.0f);
        Audio().SetMasterVolume(volume);
        return volume;
    }
    engine::AudioDevice& Audio() { return TheWorld->Service<engine::AudioDevice>(); }
    bool Shown(const std::string& path) {
        return engine::UiPointer::Find("Views/Settings/" + path) != nullptr;
    }
    // The wait outlasts the enter animation, after which the buttons take clicks.
    void ShowSettings() {
        Events::ShowView(View::Settings);
        Frames(2);
        Seconds(1.1);
    }
    // Returns the calls noted so far and leaves the list empty, so successive comparisons don't
    // overlap.
    std::vector<std::string> TakeCalls() { return std::exchange(Hub.Calls, {}); }

    HubSpy Hub;
    RecordingAddressOpener Browser;
};

struct StoredCase {
    const char* Name;
    float Volume;
    bool Mute;
    bool Unmute;
};

class SettingsStoredVolumeTest : public SettingsViewTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SettingsStoredVolumeTest, ThePicturesShowTheStoredVolume) {
    // Stored before the view is shown, since the view takes its pictures and switch position from
    // the value it finds then.
    Prefs::SetFloat("Volume", GetParam().Volume);
    ShowSettings();
    EXPECT_EQ(Shown("Card/Sound/Mute"), GetParam().Mute);
    EXPECT_EQ(Shown("Card/Sound/Unmute"), GetParam().Unmute);
    // The switch stands as the sound is, so its first press changes what the player hears.
    EXPECT_EQ(engine::UiPointer::Find("Views/Settings/Card/Sound")->GetComponent<engine::Toggle>()->IsOn(),
              GetParam().Volume > 0.0f);
}

// The two pictures stand for the ends of the range. At 0.5 neither is shown, yet the switch is on,
// because 0.5 is above zero.
INSTANTIATE_TEST_SUITE_P(Volumes, SettingsStoredVolumeTest,
                         ::testing::Values(StoredCase{"Silent", 0.0f, true, false},
                                           StoredCase{"Full", 1.0f, false, true},
                                           StoredCase{"Between", 0.5f, false, false}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(SettingsViewTest, TheSwitchMutesAtOnceAndStoresTheChoice) {
    ShowSettings();
    TakeCalls();
    ASSERT_TRUE(engine::UiPointer::Click("Views/Settings/Card/Sound"));
    EXPECT_EQ(Audio().MasterVolume(), 0.0f) << "before any frame";
    // The fallback of -1 tells a stored zero from no stored value at all.
    EXPECT_EQ(Prefs::GetFloat("Volume", -1.0f), 0.0f);
    EXPECT_TRUE(Shown("Card/Sound/Mute"));
    EXPECT_FALSE(Shown("Card/Sound/Unmute"));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"PlayAudio GenericUiClick"}));

    // The second press goes back to 1.0, and the store must agree with the device again.
    ASSERT_TRUE(engine::UiPointer::Click("Views/Settings/Card/Sound"));
    EXPECT_EQ(Audio().MasterVolume(), 1.0f);
    EXPECT_EQ(Prefs::GetFloat("Volume", -1.0f), 1.0f);
    EXPECT_FALSE(Shown("Card/Sound/Mute"));
    EXPECT_TRUE(Shown("Card/Sound/Unmute"));
}

// A player who muted the game and comes back finds it muted, and one press turns the sound on.
TEST_F(SettingsViewTest, AStoredMuteSurvivesARestartOfThePreferenceStore) {
    const std::filesystem::path file = Assets.Root() / "preferences.db";
    {
        // The inner scope stands for the first run of the game: its store is closed at the closing
        // brace, and what was written has to be found in the file afterwards.
        auto store = engine::SqlitePreferenceStore::Open(file, nullptr);
        ASSERT_TRUE(store);
        engine::PreferenceStore::SetCurrent(store.get());
        ShowSettings();
        ASSERT_TRUE(engine::UiPointer::Click("Views/Settings/Card/Sound"));
        // The current store is a plain pointer, so it must be turned away from this one before the
        // scope destroys it.
        engine::PreferenceStore::SetCurrent(&Store);
    }
    // The device is set loud on purpose: the silence found below can then come from nowhere but
    // the stored value.
    Audio().SetMasterVolume(1.0f); // a fresh start of the game
    // Going home takes settings down, so that the next ShowSettings brings it up anew and it asks
    // for the volume again.
    Events::ShowView(View::Home);
    Seconds(1.1);

    auto reopened = engine::SqlitePreferenceStore::Open(file, nullptr);
    ASSERT_TRUE(reopened);
    engine::PreferenceStore::SetCurrent(reopened.get());
    ShowSettings();
    EXPECT_EQ(Audio().MasterVolume(), 0.0f);
    EXPECT_TRUE(Shown("Card/Sound/Mute"));
    EXPECT_FALSE(
        engine::UiPointer::Find("Views/Settings/Card/Sound")->GetComponent<engine::Toggle>()->IsOn());
    ASSERT_TRUE(engine::UiPointer::Click("Views/Settings/Card/Sound"));
    EXPECT_EQ(Audio().MasterVolume(), 1.0f);
    EXPECT_EQ(Prefs::GetFloat("Volume", -1.0f), 1.0f);
    // The reopened store dies with this test's body, before the fixture is torn down, so the
    // fixture's own store has to be current again by then.
    engine::PreferenceStore::SetCurrent(&Store);
}

struct LinkCase {
    const char* Name;
    const char* Address;
    bool Opens;
};

class SettingsPrivacyLinkTest : public SettingsViewTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SettingsPrivacyLinkTest, OnlyWebAddressesReachTheBrowser) {
    // Replaces the fixture's address before the view comes up.
    Configs::TeamConfig->PrivacyPolicy = GetParam().Address;
    ShowSettings();
    TakeCalls();
    ASSERT_TRUE(engine::UiPointer::Click("Views/Settings/Card/Privacy"));
    // The click sounds the same whether or not the address is accepted.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"PlayAudio GenericUiClick"}));
    if (GetParam().Opens) {
        EXPECT_EQ(Browser.Opened, (std::vector<std::string>{GetParam().Address}));
    } else {
        EXPECT_TRUE(Browser.Opened.empty());
        // A refused address leaves exactly one warning in the log, so the press isn't silently
        // lost.
        EXPECT_EQ(Logged.Texts(engine::LogLevel::Warning).size(), 1u);
    }
}

// The http and https addresses pass. Another scheme, an empty text and an address with a space in
// it are refused, the last even though it begins with https.
INSTANTIATE_TEST_SUITE_P(
    Links, SettingsPrivacyLinkTest,
    ::testing::Values(LinkCase{"Https", "https://heatrun.example/privacy", true},
                      LinkCase{"Http", "http://heatrun.example/privacy", true},
                      LinkCase{"LocalFile", "file:///etc/passwd", false},
                      LinkCase{"Script", "javascript:alert(1)", false}, LinkCase{"Empty", "", false},
                      LinkCase{"SpaceSmuggled", "https://heatrun.example/ --flag", false}),
    [](const auto& param) { return std::string(param.param.Name); });

struct ButtonCase {
    const char* Name;
    const char* Button;
    View Leads;
};

class SettingsButtonTest : public SettingsViewTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SettingsButtonTest, EachButtonClicksAndReplacesSettingsWithItsView) {
    ShowSettings();
    TakeCalls();
    ASSERT_TRUE(engine::UiPointer::Click(std::string("Views/Settings/") + GetParam().Button));
    // The sound comes first, then the one view the button leads to.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"PlayAudio GenericUiClick",
                                                     "ShowView " + engine::EnumName(GetParam().Leads)}));
    EXPECT_FALSE(Events::GetIsViewActive(View::Settings));
}

INSTANTIATE_TEST_SUITE_P(Buttons, SettingsButtonTest,
                         ::testing::Values(ButtonCase{"Return", "Return", View::Home},
                                           ButtonCase{"Credits", "Card/Credits", View::Credits}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(SettingsViewTest, TheBackKeyGoesHomeOncePerPress) {
    ShowSettings();
    TakeCalls();
    engine::ScriptedInput keys(TheWorld->Service<engine::InputSystem>());
    // The key is scheduled for the coming frame, since the frame count names the one already run.
    keys.Tap(engine::Key::Escape, TheWorld->GetClock().FrameCount + 1);
    Frames(3);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"PlayAudio GenericUiClick", "ShowView Home"}));
    // This press comes three frames after the first, while the leave animation is still running.
    keys.Tap(engine::Key::Escape, TheWorld->GetClock().FrameCount + 1);
    Frames(3);
    EXPECT_TRUE(TakeCalls().empty()) << "a leaving settings view does not go home again";
}

} // namespace
