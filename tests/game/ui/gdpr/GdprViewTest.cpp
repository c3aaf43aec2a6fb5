/*
 * Checks the consent question from the press on an answer to the start of advertising. A press is
 * expected to store "1" or "0", hide the view, ask for the ads to start, pass the consent on and
 * then run the caller's callback; ConsentHub records those events in one ordered list, and the
 * callback adds itself to it. A real AdsController listens as well and talks to an ad double, so
 * its calls to the network can be checked too. ShowConsent clears both records after the view has
 * entered.
 */
#include "game/ui/UiTestWorld.h"

#include "game/core/Events.h"
#include "game/core/FlowViewData.h"
#include "game/data/Configs.h"
#include "game/data/TeamConfig.h"
#include "game/services/AdsController.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/AddressOpener.h"
#include "support/RecordingAddressOpener.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

constexpr const char* kAccept = "Views/GDPR/Card/Answers/Accept";
constexpr const char* kNoThanks = "Views/GDPR/Card/Answers/NoThanks";
constexpr const char* kPrivacyPolicy = "Views/GDPR/Card/PrivacyPolicy";

// Writes down what the consent view asks of the sound, the views and advertising.
class ConsentHub {
public:
    std::vector<std::string> Calls;

    ConsentHub() { Listen(true); }
    ~ConsentHub() { Listen(false); }
    // Subscriptions hold the object's address, so a copy would share the recorded calls but not be
    // subscribed itself.
    ConsentHub(const ConsentHub&) = delete;
    ConsentHub& operator=(const ConsentHub&) = delete;

    std::vector<std::string> Take() { return std::exchange(Calls, {}); }

private:
    void Audio(AudioType audio) { Calls.push_back("PlayAudio " + engine::EnumName(audio)); }
    void HideView(View view, const std::any&) { Calls.push_back("HideView " + engine::EnumName(view)); }
    void InitAds() { Calls.push_back("InitAds"); }
    void Consent(bool value) { Calls.push_back(std::string("UpdateConsent ") + (value ? "true" : "false")); }

    void Listen(bool add) {
        Events::OnPlayAudio.SetSubscribed({this, &ConsentHub::Audio}, add);
        Events::OnHideView.SetSubscribed({this, &ConsentHub::HideView}, add);
        Events::OnAdsInitilized.SetSubscribed({this, &ConsentHub::InitAds}, add);
        Events::OnUpdateConsent.SetSubscribed({this, &ConsentHub::Consent}, add);
    }
};

// The shipped consent view, with advertising listening as in the game.
class GdprViewTest : public UiTestWorld {
protected:
    GdprViewTest() {
        UseShippedView(View::GDPR);
        // The ad settings are in place before the controller component is created.
        Assets.Write("Settings/Ads", R"({"GameId": "heatrun", "TestMode": true})");
        Create("Ads").AddComponent<AdsController>();
        Configs::TeamConfig = std::make_shared<TeamConfig>();
        Configs::TeamConfig->PrivacyPolicy = "https://heatrun.example/privacy";
    }

    // Shown with a callback that counts its runs, its enter animation over.
    void ShowConsent() {
        // The callback writes into the hub's own list, which lets a test check that it runs after
        // the events and not just that it runs.
        Events::ShowView(View::GDPR, false, GdprViewData([this] {
                             Hub.Calls.push_back("Callback");
                             ++Callbacks;
                         }));
        Seconds(1.1);
        Hub.Take();
        Ads.Calls.clear();
    }

    ConsentHub Hub;
    RecordingAddressOpener Browser;
    int Callbacks = 0;
};

TEST_F(GdprViewTest, EitherAnswerIsStoredThenAdvertisingStartsWithItAndTheCallerGoesOn) {
    struct Case {
        const char* Button;
        const char* Stored;
        const char* Consent;
    };
    for (const Case& c : {Case{kAccept, "1", "true"}, Case{kNoThanks, "0", "false"}}) {
        SCOPED_TRACE(c.Button);
        // Without this the second round could find the first answer still stored.
        Store.DeleteAll();
        ShowConsent();
        ASSERT_TRUE(engine::UiPointer::Click(c.Button));
        EXPECT_EQ(Store.GetString("Consent", ""), c.Stored);
        EXPECT_EQ(Hub.Take(),
                  (std::vector<std::string>{"PlayAudio GenericUiClick", "HideView GDPR", "InitAds",
                                            std::string("UpdateConsent ") + c.Consent, "Callback"}));
        ASSERT_FALSE(Ads.Calls.empty()) << "the network is initialised after the answer";
        // Although InitAds is raised before UpdateConsent, the first call the network sees carries
        // the consent, so nothing reaches it before the answer is known.
        EXPECT_EQ(Ads.Calls.front(), std::string("SetMetaData gdpr consent ") + c.Consent);
        EXPECT_FALSE(Events::GetIsViewActive(View::GDPR));
        Seconds(1.1);
        EXPECT_FALSE(engine::UiPointer::Find("Views/GDPR")) << "the view has left";
    }
    EXPECT_EQ(Callbacks, 2);
}

// The buttons still take presses while the view leaves; a second answer would load the next scene twice.
TEST_F(GdprViewTest, OnlyTheFirstPressOfAShowingAnswers) {
    ShowConsent();
    ASSERT_TRUE(engine::UiPointer::Click(kNoThanks));
    // Drops the calls of the first answer, so an empty list after the second press means not even
    // a click sound was played.
    Hub.Take();
    ASSERT_TRUE(engine::UiPointer::Click(kAccept)) << "the leaving view is still pressable";
    EXPECT_TRUE(Hub.Take().empty());
    EXPECT_EQ(Store.GetString("Consent", ""), "0");
    EXPECT_EQ(Callbacks, 1);

    ShowConsent(); // a new showing asks again
    ASSERT_TRUE(engine::UiPointer::Click(kAccept));
    EXPECT_EQ(Store.GetString("Consent", ""), "1");
    EXPECT_EQ(Callbacks, 2);
}

TEST_F(GdprViewTest, AShowingWithoutACallbackStillStoresAndStartsAdvertising) {
    Events::ShowView(View::GDPR);
    Seconds(1.1);
    Hub.Take();
    ASSERT_TRUE(engine::UiPointer::Click(kAccept));
    // The same list as with a callback, minus the last entry.
    EXPECT_EQ(Hub.Take(), (std::vector<std::string>{"PlayAudio GenericUiClick", "HideView GDPR", "InitAds",
                                                    "UpdateConsent true"}));
    EXPECT_EQ(Store.GetString("Consent", ""), "1");
}

// Without a mouse: the first key press lands on the main answer (not on the top-left one), the arrows
// move between the answers, Enter gives the focused one.
TEST_F(GdprViewTest, TheKeysMoveBetweenTheAnswersAndEnterGivesTheFocusedOne) {
    struct Case {
        std::vector<engine::Key> Keys;
        const char* Stored;
    };
    // Down puts the focus on Accept, which stores "1"; Left from there moves to NoThanks, which
    // stores "0".
    const std::vector<Case> cases = {{{engine::Key::Down, engine::Key::Enter}, "1"},
                                     {{engine::Key::Down, engine::Key::Left, engine::Key::Enter}, "0"}};
    engine::ScriptedInput keys(TheWorld->Service<engine::InputSystem>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        Store.DeleteAll();
        ShowConsent();
        // Keys are tapped five frames apart. For two keys that is 1 and 6 frames from now, and 11
        // frames are run; for three it is 1, 6 and 11, and 16 are run, so the last press is
        // handled before the check.
        std::int64_t frame = TheWorld->GetClock().FrameCount + 1;
        for (engine::Key key : c.Keys) {
            keys.Tap(key, frame, 1);
            frame += 5;
        }
        Frames(static_cast<int>(5 * c.Keys.size()) + 1);
        EXPECT_EQ(Store.GetString("Consent", ""), c.Stored);
        Seconds(1.1);
    }
    EXPECT_EQ(Callbacks, 2);
    EXPECT_TRUE(Browser.Opened.empty());
}

TEST_F(GdprViewTest, ThePrivacyPolicyOpensInTheBrowserOnlyWhenItIsAWebAddress) {
    ShowConsent();
    ASSERT_TRUE(engine::UiPointer::Click(kPrivacyPolicy));
    EXPECT_EQ(Browser.Opened, (std::vector<std::string>{"https://heatrun.example/privacy"}));

    // A local file, a script, an address without a scheme and an empty one are each refused.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "heatrun.example/privacy", ""}) {
        SCOPED_TRACE(address);
        Browser.Opened.clear();
        // The log keeps earlier warnings, so the refusal is counted from here.
        const size_t warnings = Logged.Texts(engine::LogLevel::Warning).size();
        // The address is changed while the view is up, so it has to be read at the press and not
        // when the view was shown.
        Configs::TeamConfig->PrivacyPolicy = address;
        ASSERT_TRUE(engine::UiPointer::Click(kPrivacyPolicy));
        EXPECT_TRUE(Browser.Opened.empty());
        EXPECT_EQ(Logged.Texts(engine::LogLevel::Warning).size(), warnings + 1) << "a refusal is logged";
    }
    EXPECT_TRUE(Events::GetIsViewActive(View::GDPR)) << "the link answers nothing";
    EXPECT_FALSE(Store.HasKey("Consent"));
}

} // namespace
