/*
 * Pins down how the event hub and its delegates behave: which handlers count as equal, what a
 * raise calls, and what a query gives when nobody answers. Flow events such as OnGameStart are
 * open lists changed with += and -=, while others such as OnUpdateKillCount are changed through
 * Subscribe and Unsubscribe. The events are static and outlive each test, whereas the listeners
 * are locals subscribed by address. The fixture therefore empties the flow lists it names, and
 * tests that use the other events unsubscribe by hand.
 */
#include "game/core/Events.h"

#include "game/core/AbilityData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace game;

namespace {

// Records which of its handlers ran, in order. Unsubscribes nothing itself: each test cleans up.
struct Listener {
    std::string Name;
    // Not owned. When null, calls are only counted; tests about order point several listeners at
    // one shared vector.
    std::vector<std::string>* Log = nullptr;
    int Calls = 0;

    void Handle() {
        ++Calls;
        if (Log) {
            Log->push_back(Name);
        }
    }
    // Shares the counter with Handle but is a different member, which lets tests tell handlers of
    // one object apart.
    void Other() { ++Calls; }
    void Kill(int) { ++Calls; }
};

void FreeHandler() {}
void FreeKill(int) {}
void OtherFreeHandler() {}

// Leaves the flow lists as it found them, whatever a test did to them.
class HubEventsTest : public ::testing::Test {
protected:
    // Covers just these four lists. A test that subscribes to another event must remove its
    // handler before its listener goes out of scope, or a later raise would call into a dead
    // object.
    ~HubEventsTest() override {
        Events::OnGameStart = {};
        Events::OnGameLose = {};
        Events::OnGameContinueRewarded = {};
        Events::OnReturnToHome = {};
    }
};

} // namespace

// Two delegates are equal when both the target object and the member match, or when both hold the
// same free function. Unsubscribing relies on this, because callers pass a freshly built delegate
// rather than the one they added.
TEST(DelegateTest, EqualityFollowsObjectAndMember) {
    Listener a;
    Listener b;
    using Handler = Delegate<void()>;
    struct Case {
        const char* What;
        Handler Left;
        Handler Right;
        bool Equal;
    };
    const Case cases[] = {
        {"same object and member, made twice", {&a, &Listener::Handle}, {&a, &Listener::Handle}, true},
        {"another object", {&a, &Listener::Handle}, {&b, &Listener::Handle}, false},
        {"another member", {&a, &Listener::Handle}, {&a, &Listener::Other}, false},
        {"same free function", Handler(&FreeHandler), Handler(&FreeHandler), true},
        {"another free function", Handler(&FreeHandler), Handler(&OtherFreeHandler), false},
        {"free function against a member", Handler(&FreeHandler), {&a, &Listener::Handle}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Left == c.Right, c.Equal) << c.What;
    }
}

// Covers one event of each kind, a flow list and a Subscribe-style event: an empty one is a normal
// state for a raise, unlike for a value query.
TEST_F(HubEventsTest, RaisingWithoutSubscribersDoesNothing) {
    EXPECT_NO_THROW(Events::DoFireGameStart());
    EXPECT_NO_THROW(Events::UpdateKillCount(1));
}

// For queries returning a pointer, null already means "none", so a missing subscriber needs no
// error and callers must be ready for null.
TEST_F(HubEventsTest, UnansweredObjectQueriesGiveNone) {
    EXPECT_EQ(Events::GetPlayerTransform(), nullptr);
    EXPECT_EQ(Events::GetActiveCameraTarget(), nullptr);
    EXPECT_EQ(Events::GetViewsParent(), nullptr);
    EXPECT_EQ(Events::TakeScreenshot(), nullptr);
    EXPECT_EQ(Events::GetLastScreenshot(), nullptr);
    EXPECT_EQ(Events::GetHeatData(), nullptr);
    EXPECT_EQ(Events::GetPlayerPatch(), nullptr);
}

// A plain value has no spare result that could mean "nobody answered", so these queries throw
// instead, and the message names the event that lacks a subscriber.
TEST_F(HubEventsTest, UnansweredValueQueriesAreWiringFaultsNamingTheEvent) {
    const std::vector<std::pair<std::string, std::function<void()>>> queries = {
        {"OnGetIsRewardedVideoLoaded", [] { Events::GetIsRewardedVideoLoaded(); }},
        {"OnGetVolume", [] { Events::GetVolume(); }},
        {"OnGetGameState", [] { Events::GetGameState(); }},
        {"OnGetValue", [] { Events::GetValue(Value::Coin); }},
        {"OnGetValueFormatted", [] { Events::GetValueFormatted(Value::Coin); }},
        {"OnGetKills", [] { Events::GetKills(); }},
        {"OnGetScores", [] { Events::GetScores(); }},
        {"OnGetCoins", [] { Events::GetCoins(); }},
        {"OnGetFlips", [] { Events::GetFlips(); }},
        {"OnGetIsViewActive", [] { Events::GetIsViewActive(View::Home); }},
        {"OnGetHeatLevel", [] { Events::GetHeatLevel(); }},
        {"OnGetPlayerHealth", [] { Events::GetPlayerHealth(); }},
        {"OnGetPlayerArmour", [] { Events::GetPlayerArmour(); }},
        {"OnGetCanSpawnPatch", [] { Events::GetCanSpawnPatch({}); }},
    };
    for (const auto& [name, ask] : queries) {
        // Written out instead of using EXPECT_THROW because the message is compared too. An
        // exception of another type is not caught here and fails the test.
        try {
            ask();
            ADD_FAILURE() << name << " answered without a subscriber";
        } catch (const WiringFault& fault) {
            EXPECT_EQ(std::string(fault.what()), "nothing answers " + name);
        }
    }
}

TEST_F(HubEventsTest, AFaultStopsTheAskingOperation) {
    bool continued = false;
    // Stands for game code that branches on a query: the throw leaves the function before either
    // branch is chosen, so no step runs on a made-up state.
    auto asker = [&] {
        if (Events::GetGameState() == GameState::Start) {
            return;
        }
        continued = true;
    };
    EXPECT_THROW(asker(), WiringFault);
    EXPECT_FALSE(continued);
}

TEST_F(HubEventsTest, AHandlerListedTwiceRunsTwiceAndOneRemovalLeavesOne) {
    Listener listener;
    const Delegate<void()> handler(&listener, &Listener::Handle);
    // The + operator yields a new list, so the result must be assigned back. Adding an equal
    // handler again does not merge the two: the first raise brings the counter to 2, and after one
    // removal the second raise brings it to 3.
    Events::OnGameLose = Events::OnGameLose + handler + handler;
    Events::DoFireGameLose();
    EXPECT_EQ(listener.Calls, 2);

    Events::OnGameLose = Events::OnGameLose - handler;
    Events::DoFireGameLose();
    EXPECT_EQ(listener.Calls, 3);
    EXPECT_EQ(Events::OnGameLose.Count(), 1u);
}

// The first removal has the right member but the wrong object, the second the right object but the
// wrong member; neither touches the entry. Removing from an event with no subscribers is harmless
// as well.
TEST_F(HubEventsTest, RemovingWhatWasNeverAddedChangesNothing) {
    Listener added{"added"};
    Listener stranger;
    Events::OnGameLose += {&added, &Listener::Handle};
    Events::OnGameLose -= {&stranger, &Listener::Handle};
    Events::OnGameLose -= {&added, &Listener::Other};
    Events::DoFireGameLose();
    EXPECT_EQ(added.Calls, 1);
    EXPECT_EQ(Events::OnGameLose.Count(), 1u);

    Events::OnUpdateKillCount.Unsubscribe({&FreeKill});
    EXPECT_FALSE(Events::OnUpdateKillCount.HasSubscribers());
}

// The list a, b, a loses its final a and runs as a, b. Removing the first match instead would
// leave b, a, which would change the order of the remaining handlers.
TEST_F(HubEventsTest, RemovalTakesTheLastEqualEntry) {
    std::vector<std::string> order;
    Listener a{"a", &order};
    Listener b{"b", &order};
    Events::OnGameStart += {&a, &Listener::Handle};
    Events::OnGameStart += {&b, &Listener::Handle};
    Events::OnGameStart += {&a, &Listener::Handle};
    Events::OnGameStart -= {&a, &Listener::Handle};
    Events::DoFireGameStart();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

// A raise works on the list as it was at the start. With meddler and victim listed, meddler
// removes victim and adds late, yet victim still runs and late does not. The changes show at the
// next raise, where only late is left.
TEST_F(HubEventsTest, ARaiseCallsTheListItStartedWith) {
    std::vector<std::string> order;
    Listener victim{"victim", &order};
    Listener late{"late", &order};
    // Writes nothing to the log itself, so the recorded order holds only the handlers it adds or
    // removes.
    struct Meddler {
        Listener* Victim;
        Listener* Late;
        void Handle() {
            Events::OnGameStart -= {Victim, &Listener::Handle};
            Events::OnGameStart += {Late, &Listener::Handle};
        }
    } meddler{&victim, &late};
    Events::OnGameStart += {&meddler, &Meddler::Handle};
    Events::OnGameStart += {&victim, &Listener::Handle};

    Events::DoFireGameStart();
    EXPECT_EQ(order, (std::vector<std::string>{"victim"}));

    order.clear();
    Events::OnGameStart -= {&meddler, &Meddler::Handle};
    Events::DoFireGameStart();
    EXPECT_EQ(order, (std::vector<std::string>{"late"}));
}

TEST_F(HubEventsTest, HubOwnedEventsAreAlsoImmuneToChangesDuringARaise) {
    int lateCalls = 0;
    struct Late {
        int* Calls;
        void Handle(int) { ++*Calls; }
    } late{&lateCalls};
    struct Adder {
        Late* Target;
        void Handle(int) { Events::OnUpdateKillCount.Subscribe({Target, &Late::Handle}); }
    } adder{&late};
    Events::OnUpdateKillCount.Subscribe({&adder, &Adder::Handle});
    Events::UpdateKillCount(1);
    EXPECT_EQ(lateCalls, 0);
    // Must go before the second raise: the adder would otherwise subscribe late a second time, and
    // the single removal at the end would leave one entry behind.
    Events::OnUpdateKillCount.Unsubscribe({&adder, &Adder::Handle});
    Events::UpdateKillCount(1);
    EXPECT_EQ(lateCalls, 1);
    Events::OnUpdateKillCount.Unsubscribe({&late, &Late::Handle});
    EXPECT_FALSE(Events::OnUpdateKillCount.HasSubscribers());
}

// The two delegates are separate objects built from the same pair, so a component need not keep
// the delegate it subscribed with.
TEST_F(HubEventsTest, ANewlyMadeHandlerRemovesTheEarlierSubscription) {
    Listener listener;
    Events::OnUpdateKillCount.Subscribe({&listener, &Listener::Kill});
    Events::OnUpdateKillCount.Unsubscribe({&listener, &Listener::Kill});
    Events::UpdateKillCount(1);
    EXPECT_EQ(listener.Calls, 0);
}

// Each event keeps its own entry for the same delegate, so one raise adds exactly one call: 1
// after the start, 2 after the continue.
TEST_F(HubEventsTest, OneOperationOnTwoEventsRunsOncePerRaise) {
    Listener heat;
    const Delegate<void()> start(&heat, &Listener::Handle);
    Events::OnGameStart += start;
    Events::OnGameContinueRewarded += start;
    Events::DoFireGameStart();
    EXPECT_EQ(heat.Calls, 1);
    Events::DoFireGameContinueRewarded();
    EXPECT_EQ(heat.Calls, 2);
}

// Both subscribers are asked, but only the later one's answer is returned: Over wins over Pause
// while first.Asked still becomes 1. Once the second leaves, the first one's answer comes through.
// Subscription order therefore decides the result, and an answer handler must expect to be called
// even if its value is dropped.
TEST_F(HubEventsTest, AQueryAnswersWithTheLastSubscriberAfterCallingAll) {
    struct Answerer {
        GameState State;
        int Asked = 0;
        GameState Answer() {
            ++Asked;
            return State;
        }
    } first{GameState::Pause}, second{GameState::Over};
    Events::OnGetGameState.Subscribe({&first, &Answerer::Answer});
    Events::OnGetGameState.Subscribe({&second, &Answerer::Answer});
    EXPECT_EQ(Events::GetGameState(), GameState::Over);
    EXPECT_EQ(first.Asked, 1);
    Events::OnGetGameState.Unsubscribe({&second, &Answerer::Answer});
    EXPECT_EQ(Events::GetGameState(), GameState::Pause);
    Events::OnGetGameState.Unsubscribe({&first, &Answerer::Answer});
}

// The exception travels out to whoever raised the event, and handlers later in the list are
// skipped for that raise.
TEST_F(HubEventsTest, AFailingHandlerStopsTheRaise) {
    struct Failing {
        void Handle() { throw std::runtime_error("broken handler"); }
    } failing;
    Listener after;
    Events::OnGameLose += {&failing, &Failing::Handle};
    Events::OnGameLose += {&after, &Listener::Handle};
    EXPECT_THROW(Events::DoFireGameLose(), std::runtime_error);
    EXPECT_EQ(after.Calls, 0);
}

namespace {

// Writes down the payload each raise operation delivers.
struct PayloadRecorder {
    std::vector<std::string> Seen;

    void Banner(bool show) { Seen.push_back(std::string("banner ") + (show ? "true" : "false")); }
    void Show(View view, bool overlay, const std::any& args) {
        // Suffixes appear only for a set overlay flag or a filled payload, so the bare text "show
        // Home" proves both defaults.
        Seen.push_back("show " + engine::EnumName(view) + (overlay ? " overlay" : "") +
                       (args.has_value() ? " args" : ""));
    }
    void Hide(View view, const std::any& args) {
        Seen.push_back("hide " + engine::EnumName(view) + (args.has_value() ? " args" : ""));
    }
    void Camera(CameraState state, bool instant) {
        Seen.push_back("camera " + engine::EnumName(state) + (instant ? " instant" : ""));
    }
    void Screenshot(const Action& callback, float delay, bool blur) {
        // std::to_string writes six decimals, so a delay of 0.5 is recorded as "0.500000".
        Seen.push_back(std::string("screenshot ") + (callback ? "callback " : "") + std::to_string(delay) +
                       (blur ? " blur" : ""));
    }
    void Ability(const AbilityData& data) { Seen.push_back("ability " + engine::EnumName(data.Ability)); }
};

} // namespace

// Calls the raise operations with and without their optional arguments and compares the handlers'
// view of them. CloseScreenshot() without arguments arrives with no callback, delay 0 and blur on;
// the SemiOpenScreenshot call overrides all three.
TEST_F(HubEventsTest, RaiseOperationsDeliverTheirPayloadAndDefaults) {
    PayloadRecorder r;
    Events::OnShowBanner.Subscribe({&r, &PayloadRecorder::Banner});
    Events::OnShowView.Subscribe({&r, &PayloadRecorder::Show});
    Events::OnHideView.Subscribe({&r, &PayloadRecorder::Hide});
    Events::OnChangeCameraState.Subscribe({&r, &PayloadRecorder::Camera});
    Events::OnCloseScreenshot.Subscribe({&r, &PayloadRecorder::Screenshot});
    Events::OnSemiOpenScreenshot.Subscribe({&r, &PayloadRecorder::Screenshot});
    Events::OnActivateAbility.Subscribe({&r, &PayloadRecorder::Ability});

    Events::DoShowBanner();
    Events::DoHideBanner();
    Events::ShowView(View::Home);
    Events::ShowView(View::AdBreak, true, std::any(3));
    Events::HideView(View::Pause);
    Events::ChangeCameraState(CameraState::Pause);
    Events::CloseScreenshot();
    Events::SemiOpenScreenshot([] {}, 0.5f, false);
    Events::ActivateAbility(AbilityData(Ability::Flip, 0.5f, true));

    EXPECT_EQ(r.Seen, (std::vector<std::string>{"banner true", "banner false", "show Home",
                                                "show AdBreak overlay args", "hide Pause", "camera Pause",
                                                "screenshot 0.000000 blur", "screenshot callback 0.500000",
                                                "ability Flip"}));

    // The fixture does not reset these events, and the recorder is a local. The check above is an
    // EXPECT, not an ASSERT, so a mismatch still reaches this clean-up.
    Events::OnShowBanner.Unsubscribe({&r, &PayloadRecorder::Banner});
    Events::OnShowView.Unsubscribe({&r, &PayloadRecorder::Show});
    Events::OnHideView.Unsubscribe({&r, &PayloadRecorder::Hide});
    Events::OnChangeCameraState.Unsubscribe({&r, &PayloadRecorder::Camera});
    Events::OnCloseScreenshot.Unsubscribe({&r, &PayloadRecorder::Screenshot});
    Events::OnSemiOpenScreenshot.Unsubscribe({&r, &PayloadRecorder::Screenshot});
    Events::OnActivateAbility.Unsubscribe({&r, &PayloadRecorder::Ability});
}
