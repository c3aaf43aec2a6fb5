/*
 * Checks how a pointer finds a widget and what that widget does with the press, move and release.
 * Each test builds its own canvases and then drives them in one of two ways. UiPointer aims at a
 * hierarchy path or sends a raw pointer event, and its effect on hits and listeners is checked
 * straight after the call. Events queued on the InputSystem wait for Frames, as a player's would.
 * Listeners are an object plus a member function, so the counters and journals they point to must
 * outlive the clicks.
 */
#include "Listeners.h"
#include "UiWorld.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StackLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPointer.h"

#include <gmock/gmock.h>

#include <functional>

using engine::UiPointer;
using engine::Vector2;
using ::testing::ElementsAre;

namespace {

class PointerTest : public UiWorld {
protected:
    // Adds one more listener to the button and returns the index of its counter, to be read later
    // through Clicks. An index stays valid when further counters are added.
    int CountClicks(engine::Button& button) {
        m_clicks.push_back(std::make_unique<CallCounter>());
        button.OnClick += {m_clicks.back().get(), &CallCounter::Count};
        return static_cast<int>(m_clicks.size()) - 1;
    }
    int Clicks(int counter) const { return m_clicks[static_cast<size_t>(counter)]->Calls; }

private:
    // Held by pointer because OnClick is given the counter's address: when the vector grows it
    // moves the pointers, while the counters stay where they are.
    std::vector<std::unique_ptr<CallCounter>> m_clicks;
};

TEST_F(PointerTest, ClickByPathReachesTheButtonUnderIt) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = Place("Panel", canvas, {100, 100}, {400, 300});
    auto& button = MakeButton("Play", panel, {50, 50}, {200, 80});
    const int clicks = CountClicks(button);
    EXPECT_TRUE(UiPointer::Click("Canvas/Panel/Play"));
    EXPECT_EQ(Clicks(clicks), 1);
    // Positions add up through the parents, then half the size: 100 + 50 + 200 / 2 = 250 across
    // and 100 + 50 + 80 / 2 = 190 up.
    EXPECT_EQ(UiPointer::CenterOf("Canvas/Panel/Play"), Vector2(250, 190));
}

TEST_F(PointerTest, PathsThatNameNoActiveWidgetAreRefused) {
    auto& canvas = MakeCanvas("Canvas");
    MakeButton("Play", canvas, {0, 0}, {10, 10}).GetGameObject().SetActive(false);
    // Made with Create rather than Place, so it is active and can be found by its path, which
    // leaves the lack of a rectangle as the reason for the refusal.
    Create("Plain", &canvas.GetGameObject());
    EXPECT_THROW(UiPointer::Click("Canvas/Play"), std::invalid_argument); // inactive
    EXPECT_THROW(UiPointer::Click("Canvas/Missing"), std::invalid_argument);
    EXPECT_THROW(UiPointer::Click("Canvas/Plain"), std::invalid_argument); // no rectangle
    EXPECT_THROW(UiPointer::Release("Canvas"), std::logic_error);          // never pressed
}

// A button under various covers: whether its click arrives and whether the touch lands on it.
struct CoverCase {
    const char* Name;
    // Runs once both canvases are built and before the click, to change the cover, the button or
    // one of their parents.
    std::function<void(engine::GameObject& cover, engine::Button& button)> Arrange;
    // Clicked is whether OnClick fired, Landed is what UiPointer::Click returned. They differ for
    // a button that is not interactable: it still catches the touch but reports no click.
    bool Clicked;
    bool Landed;
};

// Each row starts with a full-screen image on a canvas sorted above the button, so the rows that
// want nothing over it have to switch that cover off themselves.
const CoverCase kCoverCases[] = {
    {"nothing over it", [](engine::GameObject& cover, engine::Button&) { cover.SetActive(false); }, true,
     true},
    {"an image on a higher canvas", [](engine::GameObject&, engine::Button&) {}, false, false},
    {"an image that lets touches through",
     [](engine::GameObject& cover, engine::Button&) {
         cover.GetComponent<engine::UiImage>()->RaycastTarget = false;
     },
     true, true},
    {"a disabled image",
     [](engine::GameObject& cover, engine::Button&) {
         cover.GetComponent<engine::UiImage>()->SetEnabled(false);
     },
     true, true},
    {"a group that does not block raycasts",
     [](engine::GameObject& cover, engine::Button&) {
         // The group goes on the overlay canvas, the cover's parent, so the row also shows that
         // the setting reaches down to children.
         cover.GetTransform().Parent()->GetGameObject().AddComponent<engine::CanvasGroup>().BlocksRaycasts =
             false;
     },
     true, true},
    {"a faded group (still catching touches)",
     [](engine::GameObject& cover, engine::Button&) {
         cover.GetTransform().Parent()->GetGameObject().AddComponent<engine::CanvasGroup>().Alpha = 0.0f;
     },
     false, false},
    {"nothing, but not interactable",
     [](engine::GameObject& cover, engine::Button& button) {
         cover.SetActive(false);
         button.Interactable = false;
     },
     false, true},
    {"nothing, inside a group that is not interactable",
     [](engine::GameObject& cover, engine::Button& button) {
         cover.SetActive(false);
         // Set on the button's canvas while the button's own Interactable stays untouched: the
         // group alone is enough to stop the click.
         button.GetTransform().Parent()->GetGameObject().AddComponent<engine::CanvasGroup>().Interactable =
             false;
     },
     false, true},
};

TEST_F(PointerTest, CoveredOrNonInteractableButtonsGetNoClick) {
    for (const CoverCase& row : kCoverCases) {
        auto& canvas = MakeCanvas("Canvas", 0);
        auto& button = MakeButton("Button", canvas, {100, 100}, {200, 100});
        auto& overlay = MakeCanvas("Overlay", 10);
        auto& cover = Place("Cover", overlay, {0, 0}, {1280, 720}).GetGameObject();
        cover.AddComponent<engine::UiImage>();
        row.Arrange(cover, button);
        // A new button and a new counter for each row, so the expected count is 1 or 0 and not a
        // running total.
        const int clicks = CountClicks(button);
        EXPECT_EQ(UiPointer::Click("Canvas/Button"), row.Landed) << row.Name;
        EXPECT_EQ(Clicks(clicks), row.Clicked ? 1 : 0) << row.Name;
        // Both canvases go at once, with no frame in between, because the next row reuses the same
        // names and its path must lead to the new button.
        TheWorld->DestroyImmediate(canvas.GetGameObject());
        TheWorld->DestroyImmediate(overlay.GetGameObject());
    }
}

TEST_F(PointerTest, TheHighestSortingOrderThenTheLatestInHierarchyIsHitFirst) {
    auto& back = MakeCanvas("Back", 0);
    MakeButton("Wide", back, {0, 0}, {1280, 720});
    auto& front = MakeCanvas("Front", 1);
    auto& small = MakeButton("Small", front, {600, 300}, {80, 80});
    MakeButton("OnTop", small, {0, 0}, {40, 40});
    // OnTop covers 600 to 640 across and 300 to 340 up, so this point lies in all three buttons.
    // The next one, at 660, 360, is past OnTop but still inside Small, and 100, 100 is only inside
    // Wide.
    EXPECT_EQ(Ui().Raycast({620, 320})->Name(), "OnTop"); // the child draws after its parent
    EXPECT_EQ(Ui().Raycast({660, 360})->Name(), "Small");
    EXPECT_EQ(Ui().Raycast({100, 100})->Name(), "Wide");
    // Read by the very next raycast, with no frame run in between.
    back.SortingOrder = 2;
    EXPECT_EQ(Ui().Raycast({660, 360})->Name(), "Wide");
    front.SortingOrder = 2; // a tie goes to the canvas made later
    EXPECT_EQ(Ui().Raycast({660, 360})->Name(), "Small");
    // Left of the screen's edge, where not even Wide reaches, the answer is null.
    EXPECT_EQ(Ui().Raycast({-5, 100}), nullptr);
}

TEST_F(PointerTest, PlayerTouchesAndMouseClicksTakeTheSamePath) {
    auto& canvas = MakeCanvas("Canvas");
    auto& button = MakeButton("Button", canvas, {100, 100}, {200, 100});
    const int clicks = CountClicks(button);
    auto& input = TheWorld->Service<engine::InputSystem>();

    input.Queue(engine::InputEvent::Touch(engine::InputEventType::TouchDown, 3, {150, 150}));
    Frames(1);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(Clicks(clicks), 0); // a click needs the release
    // The finger has drifted by 10 units each way but is still inside the button, so the release
    // counts as a click.
    input.Queue(engine::InputEvent::Touch(engine::InputEventType::TouchUp, 3, {160, 140}));
    Frames(1);
    EXPECT_EQ(Clicks(clicks), 1);
    EXPECT_FALSE(button.IsPressed());

    // Press and release arrive in the same frame and are handled in the order queued, so a quick
    // click is not lost.
    input.Queue(engine::InputEvent::MousePressed(engine::MouseButton::Left, {150, 150}));
    input.Queue(engine::InputEvent::MouseReleased(engine::MouseButton::Left, {150, 150}));
    Frames(1);
    EXPECT_EQ(Clicks(clicks), 2);

    // Released somewhere else: no click.
    input.Queue(engine::InputEvent::MousePressed(engine::MouseButton::Left, {150, 150}));
    input.Queue(engine::InputEvent::MouseReleased(engine::MouseButton::Left, {900, 600}));
    Frames(1);
    EXPECT_EQ(Clicks(clicks), 2);
}

TEST_F(PointerTest, PressedAndDisabledButtonsAreTinted) {
    auto& canvas = MakeCanvas("Canvas");
    auto& button = MakeButton("Button", canvas, {100, 100}, {200, 100});
    // Without a fade the tint reaches its state's colour in the single frame run before each
    // check.
    button.FadeDuration = 0.0f;
    auto& image = *button.GetComponent<engine::UiImage>();
    UiPointer::Press("Canvas/Button");
    Frames(1);
    EXPECT_EQ(image.Tint(), button.PressedColor);
    UiPointer::Release("Canvas/Button");
    Frames(1);
    EXPECT_EQ(image.Tint(), button.NormalColor);
    button.Interactable = false;
    Frames(1);
    EXPECT_EQ(image.Tint(), button.DisabledColor);
    EXPECT_EQ(image.Color, engine::Color{}); // the colour itself is left alone
}

TEST_F(PointerTest, ToggleFlipsOnClickAndReportsChanges) {
    auto& canvas = MakeCanvas("Canvas");
    auto& object = Place("Mute", canvas, {0, 0}, {100, 100}).GetGameObject();
    object.AddComponent<engine::UiImage>();
    auto& mark = Place("Mark", object, {10, 10}, {80, 80}).GetGameObject().AddComponent<engine::UiImage>();
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.Checkmark = &mark;
    // Keeps each reported value in order, so both a missing report and an extra one show up in the
    // final comparison.
    struct Changes {
        std::vector<bool> Seen;
        void Record(bool on) { Seen.push_back(on); }
    } recorder;
    std::vector<bool>& changes = recorder.Seen;
    toggle.OnValueChanged += {&recorder, &Changes::Record};

    UiPointer::Click("Canvas/Mute");
    EXPECT_FALSE(toggle.IsOn());
    // A toggle starts out on, so the first click turns it off. The checkmark is hidden through its
    // tint and its object stays active, which is why its path can still be clicked below.
    EXPECT_EQ(mark.Tint().a, 0.0f);
    UiPointer::Click("Canvas/Mute/Mark"); // the checkmark is part of the toggle
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(mark.Tint().a, 1.0f);
    toggle.SetIsOn(true); // no change, no report
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.IsOn());
    // The toggle is off at this point, so a click that got through would turn it on and add a
    // third report.
    toggle.Interactable = false;
    UiPointer::Click("Canvas/Mute");
    EXPECT_FALSE(toggle.IsOn());
    // Only the two clicks that flipped it are here; the silent set and the refused click left
    // nothing.
    EXPECT_THAT(changes, ElementsAre(false, true));
}

TEST_F(PointerTest, PointerEntriesReportDownAndUpPerFinger) {
    auto& canvas = MakeCanvas("Canvas");
    std::vector<std::string> seen;
    PointerJournal journals[] = {{&seen, "Left"}, {&seen, "Right"}};
    for (PointerJournal& journal : journals) {
        // The name serves three ends: the object's name, the prefix in the journal and, by its
        // first letter, the side of the screen. Left starts at 0 and Right at 640, each 640 wide.
        const char* side = journal.Name.c_str();
        auto& half = Place(side, canvas, {side[0] == 'L' ? 0.0f : 640.0f, 0}, {640, 720}).GetGameObject();
        half.AddComponent<engine::UiImage>().Color.a = 0.0f; // invisible, still catching touches
        auto& events = half.AddComponent<engine::PointerEvents>();
        events.PointerDown += {&journal, &PointerJournal::Down};
        events.PointerUp += {&journal, &PointerJournal::Up};
    }
    UiPointer::Press("Canvas/Left");
    UiPointer::Press("Canvas/Right");
    // Left lifts while Right is still held, so each path's press must be tracked by itself for the
    // journal to come out in this order.
    UiPointer::Release("Canvas/Left");
    UiPointer::Release("Canvas/Right");
    // A finger that slides off still lifts from the half it pressed.
    UiPointer::Dispatch({7, {100, 100}, engine::PointerPhase::Began});
    // Now over the right half, which hears neither a down nor an up from this finger.
    UiPointer::Dispatch({7, {1000, 100}, engine::PointerPhase::Moved});
    UiPointer::Dispatch({7, {1000, 100}, engine::PointerPhase::Ended});
    EXPECT_THAT(seen, ElementsAre("Left down", "Right down", "Left up", "Right up", "Left down", "Left up"));

    for (const char* side : {"Canvas/Left", "Canvas/Right"}) {
        // With the listeners cleared the click below adds nothing, and the journal stays at its
        // six entries.
        UiPointer::Find(side)->GetComponent<engine::PointerEvents>()->ClearAll();
    }
    UiPointer::Click("Canvas/Left");
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(PointerTest, DraggingAListScrollsItInsteadOfClickingASlot) {
    auto& canvas = MakeCanvas("Canvas");
    auto& view = Place("View", canvas, {100, 100}, {300, 200});
    view.GetGameObject().AddComponent<engine::UiImage>();
    view.GetGameObject().AddComponent<engine::RectMask>();
    auto& scroll = view.GetGameObject().AddComponent<engine::ScrollRect>();
    auto& content = Place("Content", view, {0, 0}, {300, 0});
    // Hung from the view's top left corner, the content grows downwards as slots are added, and a
    // positive AnchoredPosition.y is the distance scrolled towards the end.
    content.AnchorMin = content.AnchorMax = content.Pivot = {0, 1};
    content.AnchoredPosition = {0, 0};
    auto& list = content.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    // Content is created with no height; fitting it to ten slots of 50 makes it 500 tall in a view
    // of 200, which leaves 300 to scroll.
    list.FitContent = true;
    scroll.Content = &content;
    CallCounter firstSlot;
    const int& firstSlotClicks = firstSlot.Calls;
    for (int i = 0; i < 10; ++i) {
        auto& slot = MakeButton("Slot" + std::to_string(i), content, {0, 0}, {300, 50});
        if (i == 0) {
            slot.OnClick += {&firstSlot, &CallCounter::Count};
        }
    }
    Frames(1);
    // The view spans 100 to 300 up the screen. Slot5 begins 250 below its top, so it lies between
    // 0 and 50, wholly under the view's lower edge.
    EXPECT_FALSE(UiPointer::Click("Canvas/View/Content/Slot5")) << "below the viewport, clipped away";

    UiPointer::Dispatch({9, {250, 275}, engine::PointerPhase::Began});
    // The press was on Slot0, which covers 250 to 300. Moves of 10 and then 90 scroll by the full
    // 100, with nothing held back for the start of the drag, and the slot gets no click.
    UiPointer::Dispatch({9, {250, 285}, engine::PointerPhase::Moved});
    UiPointer::Dispatch({9, {250, 375}, engine::PointerPhase::Moved});
    UiPointer::Dispatch({9, {250, 375}, engine::PointerPhase::Ended});
    Frames(1);
    EXPECT_EQ(firstSlotClicks, 0);
    EXPECT_FLOAT_EQ(content.AnchoredPosition.y, 100.0f);
    EXPECT_TRUE(UiPointer::Click("Canvas/View/Content/Slot5")) << "scrolled into view";
    // The vertical position runs from 1 at the top to 0 at the end, so 100 of the 300 scrolled
    // gives about 0.667.
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1.0f - 100.0f / 300.0f, 1e-4f);

    // Dragged past the top, the list settles back at its start.
    UiPointer::Dispatch({9, {250, 250}, engine::PointerPhase::Began});
    // Down by 200 from a scroll of 100 would leave the list at -100, beyond its start; after one
    // frame it is back at 0.
    UiPointer::Dispatch({9, {250, 50}, engine::PointerPhase::Moved});
    UiPointer::Dispatch({9, {250, 50}, engine::PointerPhase::Ended});
    Frames(1);
    EXPECT_FLOAT_EQ(content.AnchoredPosition.y, 0.0f);
    EXPECT_TRUE(UiPointer::Click("Canvas/View/Content/Slot0"));
    // This click is the only one the first slot has counted, so neither drag added one.
    EXPECT_EQ(firstSlotClicks, 1);
}

} // namespace

namespace {

// A listener that takes another off the same button while the click is being delivered.
struct ListenerRemover {
    engine::Button* Button;
    CallCounter* Removed;
    // A listener is identified by its object and member together, so this must name the same pair
    // that was added.
    void Remove() { Button->OnClick -= {Removed, &CallCounter::Count}; }
};

// Listeners run in the order they were added, so the remover has to go on first. The removal takes
// hold during the delivery itself: the later counter stays at 0 and only the remover is left on
// the button.
TEST_F(PointerTest, AClickListenerTakenOffByAnEarlierOneDoesNotHearThatClick) {
    auto& canvas = MakeCanvas("Canvas");
    auto& button = MakeButton("Play", canvas, {0, 0}, {100, 100});
    CallCounter later;
    ListenerRemover remover{&button, &later};
    button.OnClick += {&remover, &ListenerRemover::Remove};
    button.OnClick += {&later, &CallCounter::Count};
    EXPECT_TRUE(UiPointer::Click("Canvas/Play"));
    EXPECT_EQ(later.Calls, 0);
    EXPECT_EQ(button.OnClick.Count(), 1u);
}

} // namespace

namespace {

// Many pointer events in one frame: one layout serves them all, and a handler that ran (and so may
// have changed the UI) makes the next one lay it out again.
TEST_F(PointerTest, OneFramesPointerEventsShareALayoutUntilAHandlerRuns) {
    auto& canvas = MakeCanvas("Canvas");
    MakeButton("Play", canvas, {0, 0}, {100, 100});
    auto& input = TheWorld->Service<engine::InputSystem>();
    // Queues a touch, 20 moves that rock by one unit, and the release, all for a single frame,
    // then returns how many times the UI was collected during that frame.
    auto feed = [&](Vector2 at) {
        input.Queue(engine::InputEvent::Touch(engine::InputEventType::TouchDown, 3, at));
        for (int i = 0; i < 20; ++i) {
            input.Queue(
                engine::InputEvent::Touch(engine::InputEventType::TouchMove, 3, at + Vector2(0, i % 2)));
        }
        input.Queue(engine::InputEvent::Touch(engine::InputEventType::TouchUp, 3, at));
        // Read after queueing and just before the frame, so earlier collects do not enter the
        // difference.
        const std::uint64_t before = Ui().CollectCount();
        Frames(1);
        return Ui().CollectCount() - before;
    };
    Frames(1);
    // This point is outside the button, which ends at 100, so no handler runs and all 22 events
    // share one layout.
    EXPECT_EQ(feed({500, 500}), 2u) << "one for the input, one for drawing the frame";
    EXPECT_EQ(feed({50, 50}), 3u) << "the button's down handler ran: the moves after it get a fresh layout";
}

} // namespace
