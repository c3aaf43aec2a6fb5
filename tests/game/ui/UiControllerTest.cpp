/*
 * Checks how the view manager loads, shows, hides and reuses views. The fixture writes a probe
 * template for six views; a test sends requests through Events, runs frames so that templates can
 * arrive, and then compares the list of active views and the calls the probes wrote down. The
 * journal is static and shared by the probes, so its entries also prove the order of calls between
 * different views. TakeJournal empties it, which limits the next comparison to what happened
 * since.
 */
#include "game/ui/ProbeView.h"
#include "game/ui/UiTestWorld.h"

#include "game/core/Events.h"
#include "game/ui/UiController.h"

#include "engine/core/Transform.h"

#include <utility>

using namespace game;

namespace {

// The view and its refs record sit on the same root object, where HasRefs looks for the record.
constexpr const char* kProbe = R"([{"type": "ProbeView"}, {"type": "ProbeViewRefs"}])";

class UiControllerTest : public UiTestWorld {
protected:
    UiControllerTest() {
        // Credits and Photo get no template here; AViewWithoutATemplateIsNeverShown relies on
        // that.
        for (View view : {View::Home, View::Levels, View::Settings, View::Shop, View::HUD, View::Pause}) {
            WriteView(view, kProbe);
        }
    }

    // Asks for the view and lets its template arrive.
    void ShowNow(View view, bool overlay = false, const std::any& args = {}) {
        // The probe writes a number only when args holds an int: 7 gives "Home Show 7", while an
        // empty std::any gives "Home Show".
        Events::ShowView(view, overlay, args);
        Frames(2);
    }
    std::vector<View> Shown() const {
        std::vector<View> views;
        // Views() is not const, hence the cast; the loop only reads. The result keeps the order of
        // ActiveViews, which the overlay tests depend on.
        for (const auto& [view, controller] : const_cast<UiControllerTest*>(this)->Views().ActiveViews()) {
            views.push_back(view);
        }
        return views;
    }
    // Null both when the view has not been instantiated yet and when its controller is not a
    // ProbeView.
    ProbeView* Probe(View view) { return dynamic_cast<ProbeView*>(Views().GetCachedViewController(view)); }
    std::vector<std::string> TakeJournal() { return std::exchange(ProbeView::Journal, {}); }
};

using Journal = std::vector<std::string>;

TEST_F(UiControllerTest, AFirstRequestIsNotActiveUntilItsTemplateArrives) {
    // No frame has run yet, so the view is neither active nor cached. The argument 7 has to be
    // kept until the template arrives, since Show receives it only then.
    Events::ShowView(View::Home, false, 7);
    EXPECT_FALSE(Events::GetIsViewActive(View::Home));
    EXPECT_EQ(Views().GetCachedViewController(View::Home), nullptr);

    Frames(2);
    EXPECT_TRUE(Events::GetIsViewActive(View::Home));
    ASSERT_NE(Probe(View::Home), nullptr);
    EXPECT_EQ(TakeJournal(), (Journal{"Home Register", "Home Show 7"}));
    EXPECT_TRUE(Logged.Contains("View: Home Loaded: Views/Home (ProbeView)"));
    EXPECT_EQ(&Probe(View::Home)->GetTransform().Root(), &Events::GetViewsParent()->Root());
    EXPECT_EQ(Probe(View::Home)->GetTransform().Parent(), Events::GetViewsParent());
}

TEST_F(UiControllerTest, ShowingWithoutOverlayHidesTheLastViewAtOnce) {
    ShowNow(View::Home);
    TakeJournal();

    Events::ShowView(View::Levels);
    // Home is still on screen (its leave animation plays) but no longer counts as shown.
    EXPECT_FALSE(Events::GetIsViewActive(View::Home));
    // The probe's leave animation ends only through EndLeave, so the object stays active however
    // many frames run.
    EXPECT_TRUE(Probe(View::Home)->GetGameObject().ActiveSelf());
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<View>{View::Levels}));
    EXPECT_EQ(TakeJournal(), (Journal{"Home Hide", "Levels Register", "Levels Show"}));
}

TEST_F(UiControllerTest, AnOverlayKeepsTheViewBelowAndIsTheOneHiddenLast) {
    ShowNow(View::Home);
    ShowNow(View::Settings, true);
    EXPECT_EQ(Shown(), (std::vector<View>{View::Home, View::Settings}));
    TakeJournal();

    Events::HideLastView();
    EXPECT_EQ(Shown(), (std::vector<View>{View::Home}));
    EXPECT_EQ(TakeJournal(), (Journal{"Settings Hide"}));
}

TEST_F(UiControllerTest, ShowingTheLastViewAgainHidesAndShowsTheSameInstance) {
    ShowNow(View::Home, false, 1);
    ProbeView* first = Probe(View::Home);
    TakeJournal();

    // No frames are needed this time: the cached instance is hidden and shown within the call.
    // Register is absent from the journal because the object was never switched off in between.
    Events::ShowView(View::Home, false, 2);
    EXPECT_EQ(TakeJournal(), (Journal{"Home Hide", "Home Show 2"}));
    EXPECT_EQ(Probe(View::Home), first);
    EXPECT_EQ(Shown(), (std::vector<View>{View::Home}));
    EXPECT_EQ(Views().CachedViews().size(), 1u);
}

TEST_F(UiControllerTest, AShownViewAskedForAgainUnderAnOverlayIsRejected) {
    ShowNow(View::Home);
    ShowNow(View::Settings, true);
    TakeJournal();

    // As an overlay the request hides nothing first, so Home is still in the list and the request
    // ends in an error, with no call to either view.
    Events::ShowView(View::Home, true);
    EXPECT_TRUE(Logged.ContainsError("View: Home is already shown"));
    EXPECT_EQ(TakeJournal(), Journal{});
    EXPECT_EQ(Shown(), (std::vector<View>{View::Home, View::Settings}));

    // Without overlay the last view (Settings) is hidden first, and stays hidden.
    Events::ShowView(View::Home);
    EXPECT_EQ(TakeJournal(), (Journal{"Settings Hide"}));
    EXPECT_EQ(Shown(), (std::vector<View>{View::Home}));
}

TEST_F(UiControllerTest, HidingAViewThatIsNotShownOnlyWritesAnError) {
    ShowNow(View::Home);
    TakeJournal();
    Logged.Clear();

    Events::HideView(View::Shop);
    EXPECT_EQ(Logged.Texts(engine::LogLevel::Error), std::vector<std::string>{"View: Shop doesn't exist..."});
    EXPECT_EQ(Shown(), (std::vector<View>{View::Home}));
    EXPECT_EQ(TakeJournal(), Journal{});

    // The first call takes Home off the list at once, although its object is still active. The
    // second finds nothing to hide, so there is one "Home Hide" and one error.
    Events::HideView(View::Home);
    Events::HideView(View::Home);
    EXPECT_EQ(TakeJournal(), (Journal{"Home Hide"}));
    EXPECT_TRUE(Logged.Contains("View: Home doesn't exist..."));
}

TEST_F(UiControllerTest, HidingTheLastViewWithNoneShownDoesNothing) {
    Logged.Clear();
    Events::HideLastView();
    EXPECT_TRUE(Logged.Lines().empty());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(UiControllerTest, AViewRegistersOncePerActivation) {
    ShowNow(View::Home);
    ShowNow(View::Levels);
    // Back before Home's leave animation ended: the same object, still active, is shown again.
    Events::ShowView(View::Home);
    EXPECT_EQ(TakeJournal(), (Journal{"Home Register", "Home Show", "Home Hide", "Levels Register",
                                      "Levels Show", "Levels Hide", "Home Show"}));

    Events::HideView(View::Home);
    // Registration follows the object being switched on and off, not Show and Hide. Ending the
    // leave deactivates the object, which gives Unregister, and the next request activates it
    // again and registers anew.
    Probe(View::Home)->EndLeave();
    Events::ShowView(View::Home);
    EXPECT_EQ(TakeJournal(), (Journal{"Home Hide", "Home Unregister", "Home Register", "Home Show"}));
}

TEST_F(UiControllerTest, ATemplateArrivingLateJoinsAfterWhatWasShownMeanwhile) {
    ShowNow(View::Home);
    ShowNow(View::Settings, true);
    Events::HideLastView();

    Events::ShowView(View::Shop, true); // first request: loads
    // Settings is already cached, so it joins the list at once, while Shop joins only when its
    // template arrives. The order is therefore Home, Settings, Shop although Shop was asked for
    // before Settings.
    Events::ShowView(View::Settings, true);
    EXPECT_EQ(Shown(), (std::vector<View>{View::Home, View::Settings}));
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<View>{View::Home, View::Settings, View::Shop}));
}

TEST_F(UiControllerTest, ARequestWhileTheTemplateLoadsMakesNoSecondInstance) {
    Events::ShowView(View::Home);
    // The load is still under way, so this request must not start another: one child under the
    // views' parent and a single Show prove it.
    Events::ShowView(View::Home, true);
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<View>{View::Home}));
    EXPECT_EQ(Views().GetViewsParent()->ChildCount(), 1);
    EXPECT_EQ(TakeJournal(), (Journal{"Home Register", "Home Show"}));
}

TEST_F(UiControllerTest, AViewWithoutATemplateIsNeverShown) {
    Events::ShowView(View::Credits);
    Frames(2);
    EXPECT_FALSE(Events::GetIsViewActive(View::Credits));
    EXPECT_EQ(Views().GetCachedViewController(View::Credits), nullptr);
    EXPECT_FALSE(Logged.Contains("View: Credits Loaded:"));

    // A template that holds no view controller is not one either.
    WriteView(View::Photo, R"([{"type": "ProbeViewRefs"}])");
    Events::ShowView(View::Photo);
    Frames(2);
    EXPECT_FALSE(Events::GetIsViewActive(View::Photo));
}

TEST_F(UiControllerTest, AViewWithoutARefsRecordGetsAnEmptyOne) {
    // Replaces the template from the constructor, which works because Pause has not been requested
    // yet.
    WriteView(View::Pause, R"([{"type": "ProbeView"}])");
    ShowNow(View::Pause);
    ASSERT_NE(Probe(View::Pause), nullptr);
    EXPECT_EQ(Probe(View::Pause)->GetComponent<ProbeViewRefs>(), nullptr);
    // HasRefs goes through Refs(), which supplies the record. The check for a missing component
    // has to come before this call.
    EXPECT_TRUE(Probe(View::Pause)->HasRefs());
}

TEST_F(UiControllerTest, AnInactiveViewManagerAnswersNothing) {
    ShowNow(View::Home);
    // The views hang under a separate object, "Views", so switching the manager off does not
    // deactivate Home; that is why the journal below has no "Home Unregister".
    Views().GetGameObject().SetActive(false);
    EXPECT_EQ(Events::GetViewsParent(), nullptr);
    EXPECT_THROW(Events::GetIsViewActive(View::Home), WiringFault);
    // Nobody answers this request, so Home gets no Hide.
    Events::HideView(View::Home);
    EXPECT_EQ(TakeJournal(), (Journal{"Home Register", "Home Show"}));
}

} // namespace
