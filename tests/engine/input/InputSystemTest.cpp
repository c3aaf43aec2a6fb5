/*
 * Feeds synthetic events to the input system and checks the state that game code reads back.
 * Events wait in a queue until the world's next frame applies them, so a test queues, runs a
 * frame, and then reads. Most reads go through the static Input functions, while details such as
 * pointer events, controllers and focus are read from the service returned by In. One-frame
 * signals (down, up, motion, scroll) are checked in the frame that applied them, and a further
 * frame shows that they expire. The last tests cover ScriptedInput, which plans events by frame
 * number.
 */
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/HeadlessWorld.h"

#include <stdexcept>

using namespace engine;

namespace {

class InputTest : public HeadlessWorld {
protected:
    InputSystem& In() { return TheWorld->Service<InputSystem>(); }
    // Queues the event and runs the frame that applies it.
    void Deliver(const InputEvent& event) {
        In().Queue(event);
        Frames(1);
    }
};

TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    Deliver(InputEvent::KeyPressed(Key::F));
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_TRUE(Input::GetKey(Key::F));
    EXPECT_FALSE(Input::GetKeyUp(Key::F));

    // A frame without events clears the down signal but leaves the key held until a release
    // arrives.
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::F));
    EXPECT_TRUE(Input::GetKey(Key::F));

    Deliver(InputEvent::KeyReleased(Key::F));
    EXPECT_TRUE(Input::GetKeyUp(Key::F));
    EXPECT_FALSE(Input::GetKey(Key::F));

    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(Key::F));
    EXPECT_FALSE(Input::GetKeyDown(Key::P)); // other keys never moved
}

// The down and up signals are kept apart from the held state, so a press and release applied in
// the same frame both remain visible while the key itself ends up released.
TEST_F(InputTest, TapWithinOneFrameReadsAsDownAndUpButNotHeld) {
    In().Queue(InputEvent::KeyPressed(Key::P));
    In().Queue(InputEvent::KeyReleased(Key::P));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::P));
    EXPECT_TRUE(Input::GetKeyUp(Key::P));
    EXPECT_FALSE(Input::GetKey(Key::P));
}

TEST_F(InputTest, EventsQueuedBetweenFramesApplyAtTheInputPhaseOfTheNextFrame) {
    In().Queue(InputEvent::KeyPressed(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape)); // not before the frame runs
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    // FrameEvents holds what the current frame applied, here just the one key press.
    ASSERT_EQ(In().FrameEvents().size(), 1u);
    EXPECT_EQ(In().FrameEvents()[0].KeyCode, Key::Escape);
}

TEST_F(InputTest, RepeatedPressOfAHeldKeyIsNotANewPress) {
    Deliver(InputEvent::KeyPressed(Key::Space));
    // The second press arrives while the key is still held. The first press's down signal has
    // expired by this frame, so a true value could come only from the repeat.
    Deliver(InputEvent::KeyPressed(Key::Space));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
}

TEST_F(InputTest, AxesCombineKeysAndControllerStick) {
    struct Case {
        const char* Name;
        std::vector<InputEvent> Events;
        const char* Axis;
        float Expected;
    };
    // The stick value passes through unscaled beyond the dead zone: -0.5 stays -0.5, while 0.15
    // reads as 0. A key and the stick add up and clamp, 1 + 0.8 giving 1. Mouse axes use the
    // second argument, the motion, times 0.1 and are not clamped to one, so 5 + 10 px gives 1.5.
    // Scroll is passed on as it is.
    const std::vector<Case> cases = {
        {"right arrow steers right", {InputEvent::KeyPressed(Key::Right)}, "Horizontal", 1.0f},
        {"A steers left", {InputEvent::KeyPressed(Key::A)}, "Horizontal", -1.0f},
        {"both directions cancel",
         {InputEvent::KeyPressed(Key::A), InputEvent::KeyPressed(Key::D)},
         "Horizontal",
         0.0f},
        {"stick inside the dead zone is still",
         {InputEvent::PadAxisMoved(ControllerAxis::LeftX, 0.15f)},
         "Horizontal",
         0.0f},
        {"stick half over", {InputEvent::PadAxisMoved(ControllerAxis::LeftX, -0.5f)}, "Horizontal", -0.5f},
        {"key and stick clamp to one",
         {InputEvent::KeyPressed(Key::D), InputEvent::PadAxisMoved(ControllerAxis::LeftX, 0.8f)},
         "Horizontal",
         1.0f},
        {"W drives forward", {InputEvent::KeyPressed(Key::W)}, "Vertical", 1.0f},
        {"space jumps", {InputEvent::KeyPressed(Key::Space)}, "Jump", 1.0f},
        {"pad A jumps", {InputEvent::PadPressed(ControllerButton::A)}, "Jump", 1.0f},
        {"mouse right 30 px", {InputEvent::MouseMoved({30, 0}, {30, 0})}, "Mouse X", 3.0f},
        {"mouse motions add up",
         {InputEvent::MouseMoved({0, 5}, {0, 5}), InputEvent::MouseMoved({0, 15}, {0, 10})},
         "Mouse Y",
         1.5f},
        {"scroll", {InputEvent::Scrolled({0, -2})}, "Mouse ScrollWheel", -2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own world, since keys held and sticks tilted by one case would
        // otherwise carry over into the next. For the same reason the axis is read from this
        // world's service and not through the static Input.
        engine::World fresh;
        InputSystem& input = fresh.Service<InputSystem>();
        for (const InputEvent& event : c.Events) {
            input.Queue(event);
        }
        fresh.Tick(kFrame);
        EXPECT_FLOAT_EQ(input.GetAxis(c.Axis), c.Expected);
    }
}

TEST_F(InputTest, MouseMotionAndScrollLastOneFrame) {
    // The position and the motion are independent arguments: the axis comes from the motion, 4 *
    // 0.1 = 0.4, and the cursor goes to (100, 50).
    Deliver(InputEvent::MouseMoved({100, 50}, {4, -2}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.4f);
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 50));
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 50)); // the cursor stays where it was
}

TEST_F(InputTest, UnknownAxisIsAnErrorNamingIt) {
    Frames(1);
    // The error is caught by hand so that its message can be searched for the axis name; reaching
    // FAIL means nothing was thrown.
    try {
        Input::GetAxis("Fire1");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Fire1"), std::string::npos);
    }
}

TEST_F(InputTest, LosingFocusReleasesEverythingHeld) {
    In().Queue(InputEvent::KeyPressed(Key::Left));
    In().Queue(InputEvent::MousePressed(MouseButton::Left, {10, 10}));
    In().Queue(InputEvent::PadPressed(ControllerButton::RightShoulder));
    Frames(1);
    // No release events are queued here. Losing focus must itself release keys, mouse buttons and
    // controller buttons, and still raise the up signal so that code waiting for a release sees
    // one.
    Deliver(InputEvent::Focus(false));
    EXPECT_FALSE(In().HasFocus());
    EXPECT_FALSE(Input::GetKey(Key::Left));
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(In().GetControllerButton(ControllerButton::RightShoulder));
    // The pointer's start belonged to the frame before, so this frame carries just the end of the
    // press.
    ASSERT_EQ(In().PointerEvents().size(), 1u);
    EXPECT_EQ(In().PointerEvents()[0].Phase, PointerPhase::Ended);
    Deliver(InputEvent::Focus(true));
    EXPECT_TRUE(In().HasFocus());
}

TEST_F(InputTest, AControllerPulledOutLetsGoOfWhatItHeldAndOnePluggedInIsCounted) {
    Deliver(InputEvent::Controller(true));
    Deliver(InputEvent::Controller(true));
    EXPECT_EQ(In().ConnectedControllers(), 2);
    In().Queue(InputEvent::PadPressed(ControllerButton::LeftShoulder));
    In().Queue(InputEvent::PadAxisMoved(ControllerAxis::LeftX, -0.9f));
    Frames(1);
    ASSERT_TRUE(In().GetControllerButton(ControllerButton::LeftShoulder));
    // One of the two controllers is still connected, yet the button and the stick are reset: their
    // state is read without naming a controller.
    Deliver(InputEvent::Controller(false));
    EXPECT_EQ(In().ConnectedControllers(), 1);
    EXPECT_FALSE(In().GetControllerButton(ControllerButton::LeftShoulder));
    EXPECT_TRUE(In().GetControllerButtonUp(ControllerButton::LeftShoulder));
    EXPECT_EQ(In().GetControllerAxis(ControllerAxis::LeftX), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // The count goes from 1 to 0 and then stays there, so a surplus disconnect does not make it
    // negative.
    Deliver(InputEvent::Controller(false));
    Deliver(InputEvent::Controller(false));
    EXPECT_EQ(In().ConnectedControllers(), 0);
}

TEST_F(InputTest, TouchesAndTheMouseButtonArriveAsPointerEvents) {
    In().Queue(InputEvent::Touch(InputEventType::TouchDown, 3, {200, 300}));
    In().Queue(InputEvent::MousePressed(MouseButton::Left, {5, 6}));
    Frames(1);
    // The mouse press does not count as a touch, although it does produce a pointer event below.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    ASSERT_EQ(In().PointerEvents().size(), 2u);
    // Pointer events keep the order in which the input was queued: the touch with its own id
    // first, then the mouse under its fixed id.
    EXPECT_EQ(In().PointerEvents()[0].PointerId, 3);
    EXPECT_EQ(In().PointerEvents()[1].PointerId, kMousePointerId);

    // A finger that rests sends no events. It is still listed as a touch, now stationary, but
    // creates no pointer event.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_TRUE(In().PointerEvents().empty());

    Deliver(InputEvent::Touch(InputEventType::TouchMove, 3, {210, 300}));
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    // The delta is measured from the last known position: 210 - 200 = 10.
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(10, 0));

    Deliver(InputEvent::Touch(InputEventType::TouchUp, 3, {210, 300}));
    // A lifted finger stays listed for one more frame so that readers can see the Ended phase.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0); // gone the frame after it ended
}

TEST_F(InputTest, MoveOfAFingerThatNeverLandedIsIgnored) {
    // Id 9 had no TouchDown before this move, so there is no touch to update and none is created.
    Deliver(InputEvent::Touch(InputEventType::TouchMove, 9, {1, 1}));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(In().PointerEvents().empty());
}

TEST_F(InputTest, ScriptedInputPressesAtThePlannedFrames) {
    ScriptedInput script(In());
    script.Tap(Key::F, 3, 2); // down on frame 3, up on frame 5
    // This is planned after the tap although it is due a frame earlier; events need not be added
    // in order of time.
    script.Press(Key::Left, 2);
    std::vector<std::int64_t> downs, ups;
    for (int i = 0; i < 6; ++i) {
        // Signals last one frame, so they must be sampled after every single frame; running all
        // six at once would miss both.
        Frames(1);
        if (Input::GetKeyDown(Key::F)) {
            downs.push_back(TheWorld->GetClock().FrameCount);
        }
        if (Input::GetKeyUp(Key::F)) {
            ups.push_back(TheWorld->GetClock().FrameCount);
        }
    }
    EXPECT_EQ(downs, std::vector<std::int64_t>{3});
    EXPECT_EQ(ups, std::vector<std::int64_t>{5});
    // Press plans no release, so the key is still held at the end, unlike the tapped one.
    EXPECT_TRUE(Input::GetKey(Key::Left));
    EXPECT_TRUE(script.Finished());
}

TEST_F(InputTest, ScriptedEventPlannedForAPastFrameArrivesNext) {
    Frames(4);
    ScriptedInput script(In());
    script.Press(Key::Enter, 2);
    // Four frames have gone by, so the event planned for frame 2 is late. It is delivered on the
    // next frame and not dropped.
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Enter));
}

// There is no window in a headless world; what matters is that the requested lock mode and
// visibility can be read back.
TEST_F(InputTest, CursorWishesAreKeptForTheWindow) {
    Frames(1);
    Input::SetCursorLock(CursorLockMode::Locked);
    Input::SetCursorVisible(false);
    EXPECT_EQ(Input::CursorLock(), CursorLockMode::Locked);
    EXPECT_FALSE(Input::CursorVisible());
}

} // namespace
