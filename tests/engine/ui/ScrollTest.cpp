/*
 * Drives a scroll list with touches, queued input, a wheel, a scrollbar and snapping, and checks
 * where its content ends up. The fixture builds the canvas, the view and ten slots; a test then
 * adjusts the scroll component, sends events and runs frames before it reads the content's
 * anchored position. Vertically that position is 0 at the top of the list, 300 at the bottom and
 * negative when the list is pulled past its top. Pointer phases can be dispatched directly, or raw
 * events can be queued on the input service, which takes them up in the next frame.
 */
#include "UiWorld.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/StackLayoutGroup.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::PointerPhase;
using engine::UiPointer;
using engine::Vector2;

// Ten 50-unit slots in a 200-unit-high viewport at (100, 100): 300 units of room to scroll.
class ScrollTest : public UiWorld {
protected:
    ScrollTest() {
        auto& canvas = MakeCanvas("Canvas");
        auto& view = Place("View", canvas, {100, 100}, {300, 200});
        view.GetGameObject().AddComponent<engine::UiImage>();
        view.GetGameObject().AddComponent<engine::RectMask>();
        Scroll = &view.GetGameObject().AddComponent<engine::ScrollRect>();
        // The height starts at 0 because the layout group below, with FitContent set, sizes the
        // content to its slots: 10 x 50 = 500.
        Content = &Place("Content", view, {0, 0}, {300, 0});
        // Pinned by its upper left corner, the content grows downwards, and moving it up to show
        // later slots makes its y positive.
        Content->AnchorMin = Content->AnchorMax = Content->Pivot = {0, 1};
        Content->AnchoredPosition = {0, 0};
        Content->GetGameObject().AddComponent<engine::VerticalLayoutGroup>().FitContent = true;
        Scroll->Content = Content;
        for (int i = 0; i < 10; ++i) {
            MakeButton("Slot" + std::to_string(i), *Content, {0, 0}, {300, 50});
        }
        // One frame lets the layout give the content its height, so a test starts with a list that
        // can already scroll.
        Frames(1);
    }

    // A finger down at y, moved to each of the points in turn (one frame apart), then lifted.
    void Drag(float fromY, std::initializer_list<float> throughY, bool lift = true) {
        // The x of 250 lies within the view, which spans 100 to 400. Tests that leave the finger
        // down must end the touch themselves with the same id, 9.
        UiPointer::Dispatch({9, {250, fromY}, PointerPhase::Began});
        float last = fromY;
        for (float y : throughY) {
            UiPointer::Dispatch({9, {250, y}, PointerPhase::Moved});
            Frames(1);
            last = y;
        }
        if (lift) {
            // Lifting at the last point adds no travel of its own.
            UiPointer::Dispatch({9, {250, last}, PointerPhase::Ended});
        }
    }
    float Scrolled() const { return Content->AnchoredPosition.y; }

    engine::ScrollRect* Scroll = nullptr;
    engine::RectTransform* Content = nullptr;
};

TEST_F(ScrollTest, AnElasticListStretchesPastItsEndAndSpringsBack) {
    Scroll->Movement = engine::ScrollMovement::Elastic;
    // With inertia off, only the finger and the spring can move the content.
    Scroll->Inertia = false;
    Drag(250, {240, 200, 150, 100}, false); // pulled 150 units down past the top
    const float pulled = Scrolled();
    EXPECT_LT(pulled, -20.0f) << "it does follow past the end";
    EXPECT_GT(pulled, -140.0f) << "but less than the finger";
    // No events arrive in these frames, so any change would come from the spring working against a
    // held finger.
    Frames(5);
    EXPECT_FLOAT_EQ(Scrolled(), pulled) << "held, it stays stretched";
    UiPointer::Dispatch({9, {250, 100}, PointerPhase::Ended});
    // Three frames are enough to start the return but not to finish it, so the position must lie
    // strictly between the pull and 0.
    Frames(3);
    EXPECT_LT(Scrolled(), 0.0f) << "springing back, not jumping";
    EXPECT_GT(Scrolled(), pulled);
    Frames(60);
    EXPECT_NEAR(Scrolled(), 0.0f, 0.1f);
}

TEST_F(ScrollTest, AClampedListStopsHardAtItsEnd) {
    // Movement is left at its default here. The finger goes 150 units down from the top, where an
    // elastic list would stretch.
    Drag(250, {240, 150, 100}, false);
    Frames(1);
    EXPECT_FLOAT_EQ(Scrolled(), 0.0f);
    UiPointer::Dispatch({9, {250, 100}, PointerPhase::Ended});
}

// A finger on a fast screen reports many moves a frame; the list follows all of them at the price of one
// layout, not one for each move.
TEST_F(ScrollTest, ManyMovesOfOneFingerInAFrameScrollAsFarForOneLayout) {
    Scroll->Inertia = false;
    auto& input = TheWorld->Service<engine::InputSystem>();
    using engine::InputEvent;
    using engine::InputEventType;
    input.Queue(InputEvent::Touch(InputEventType::TouchDown, 4, {250, 150}));
    // The touch lands in a frame of its own, so that the next frame holds nothing but the twenty
    // moves.
    Frames(1);
    for (int i = 1; i <= 20; ++i) {
        // The points run from 155 to 250 in steps of 5, which is 100 units of travel from the
        // touch at 150.
        input.Queue(
            InputEvent::Touch(InputEventType::TouchMove, 4, {250, 150 + 5.0f * static_cast<float>(i)}));
    }
    const std::uint64_t before = Ui().CollectCount();
    Frames(1);
    EXPECT_LE(Ui().CollectCount() - before, 2u) << "one layout for the pointer, one for drawing";
    // With a threshold of 8 units, for example, 92 would remain, which still passes.
    EXPECT_GT(Scrolled(), 90.0f) << "the list follows the finger's 100 units, less at most the threshold";
    EXPECT_LE(Scrolled(), 100.0f);
    input.Queue(InputEvent::Touch(InputEventType::TouchUp, 4, {250, 250}));
    Frames(1);
}

// Where a list let go between stops comes to rest.
struct SnapCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* Name;
    engine::ScrollSnap Snap;
    float LetGoAt; // units scrolled
    float RestsAt;
};

// The parameter interface is added beside the fixture because ScrollTest already brings the test
// base class.
class ScrollSnapTest : public ScrollTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(ScrollSnapTest, ALetGoListSettlesOnTheNearestStop) {
    Scroll->Snap = GetParam().Snap;
    Scroll->Inertia = false;
    // The position is set directly, without a finger, and inertia is off, so snapping is the only
    // thing left to move the list.
    Content->AnchoredPosition.y = GetParam().LetGoAt;
    Frames(60);
    EXPECT_NEAR(Scrolled(), GetParam().RestsAt, 0.1f);
}

// Item stops lie 50 apart: 70 is 20 from 50 but 30 from 100, and 80 is the reverse. Page stops lie
// one view height, 200, apart: 90 is nearer to 0 and 130 nearer to 200. The end of the list counts
// as a stop too, so 290 goes on to 300 and not back to 200.
INSTANTIATE_TEST_SUITE_P(Stops, ScrollSnapTest,
                         ::testing::Values(SnapCase{"ItemBelow", engine::ScrollSnap::Items, 70.0f, 50.0f},
                                           SnapCase{"ItemAbove", engine::ScrollSnap::Items, 80.0f, 100.0f},
                                           SnapCase{"PageBack", engine::ScrollSnap::Pages, 90.0f, 0.0f},
                                           SnapCase{"PageOn", engine::ScrollSnap::Pages, 130.0f, 200.0f},
                                           SnapCase{"LastPageIsTheEnd", engine::ScrollSnap::Pages, 290.0f,
                                                    300.0f},
                                           SnapCase{"NoSnap", engine::ScrollSnap::None, 70.0f, 70.0f}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(ScrollTest, TheScrollbarShowsTheShareInViewAndScrollsWhenDragged) {
    // The fixture keeps no reference to its canvas, so it is looked up by name. The bar stands
    // just right of the view, whose edge is at 400.
    auto& track =
        Place("Bar", UiPointer::Find("Canvas")->GetComponent<engine::RectTransform>()->GetGameObject(),
              {410, 100}, {20, 200});
    track.GetGameObject().AddComponent<engine::UiImage>();
    auto& bar = track.GetGameObject().AddComponent<engine::Scrollbar>();
    // The handle starts without a size; the 20 by 80 expected below is the scrollbar's doing.
    auto& handle = Place("Handle", track, {0, 0}, {0, 0});
    handle.GetGameObject().AddComponent<engine::UiImage>();
    bar.Handle = &handle;
    Scroll->VerticalScrollbar = &bar;
    Scroll->GetGameObject().SetActive(false); // listens from its next enable
    Scroll->GetGameObject().SetActive(true);
    Frames(2);
    // The view shows 200 of 500 units, a share of 0.4, and 0.4 of the 200-pixel track makes a
    // handle 80 high. At value 1 its top meets the top of the track, 100 + 200 = 300.
    EXPECT_FLOAT_EQ(bar.HandleSize(), 0.4f);
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f) << "at the top";
    EXPECT_EQ(handle.Placement().ScreenBounds().Size, Vector2(20, 80));
    EXPECT_EQ(handle.Placement().ScreenBounds().Max().y, 300.0f);

    // Down the whole free track (120 pixels) to the bottom of the list.
    UiPointer::Dispatch({4, {420, 260}, PointerPhase::Began});
    // The press at 260 is on the handle, which spans 220 to 300. This first move of 10 gets the
    // drag going; the next one covers 120 by itself, the whole free track of 200 - 80, so the end
    // is reached even if the first 10 do not count.
    UiPointer::Dispatch({4, {420, 250}, PointerPhase::Moved});
    UiPointer::Dispatch({4, {420, 130}, PointerPhase::Moved});
    UiPointer::Dispatch({4, {420, 130}, PointerPhase::Ended});
    Frames(1);
    EXPECT_NEAR(bar.Value(), 0.0f, 1e-4f);
    EXPECT_NEAR(Scrolled(), 300.0f, 1e-3f);

    Content->AnchoredPosition.y = -200.0f; // the list got short: nothing to scroll, the handle hides
    // Slots 0 and 1 stay active: 100 units of content in a view of 200.
    for (int i = 2; i < 10; ++i) {
        UiPointer::Find("Canvas/View/Content/Slot" + std::to_string(i))->SetActive(false);
    }
    Frames(2);
    EXPECT_FALSE(handle.GetGameObject().ActiveSelf());
}

// The same finger travel is a press on a dense screen and a drag on a coarse one.
TEST_F(ScrollTest, TheDragThresholdIsInDensityIndependentUnits) {
    Ui().SetPixelsPerDp(3.0f); // a 480-dots-per-inch phone: 24 pixels to start a drag
    Drag(250, {270});
    Frames(1);
    EXPECT_FLOAT_EQ(Scrolled(), 0.0f) << "20 pixels is still a press";
    // The 24 pixels at a density of 3 are 8 units, so the 20 pixels above came to less than 7. At
    // a density of 1 the threshold is 8 pixels and the same 20 exceed it.
    Ui().SetPixelsPerDp(1.0f);
    Drag(150, {170, 190});
    Frames(1);
    EXPECT_GT(Scrolled(), 0.0f) << "20 pixels is a drag at 160 dots per inch";
}

TEST_F(ScrollTest, ASidewaysListTakesTheOrdinaryWheelAsASidewaysTurn) {
    Scroll->Vertical = false;
    Scroll->Horizontal = true;
    Content->SizeDelta.x = 900.0f; // 600 units of room to the right
    Frames(1);
    auto& input = TheWorld->Service<engine::InputSystem>();
    // The wheel events carry only a turn and no position, so the cursor is first put over the
    // view.
    input.Queue(engine::InputEvent::MouseMoved({250, 200}, {0, 0}));
    input.Queue(engine::InputEvent::Scrolled({0, -1})); // towards the player: on to the right
    Frames(1);
    // Going right through the list moves the content left, hence the negative x, and one step of
    // the wheel is worth one ScrollSensitivity.
    EXPECT_FLOAT_EQ(Content->AnchoredPosition.x, -Scroll->ScrollSensitivity);
    input.Queue(engine::InputEvent::Scrolled({0, 1}));
    Frames(1);
    EXPECT_FLOAT_EQ(Content->AnchoredPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(Scrolled(), 0.0f);
}

} // namespace
