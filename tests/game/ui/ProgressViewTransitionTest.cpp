/*
 * Checks how ProgressViewTransition moves a panel and its preview between two layouts while fading
 * one face into the other. The fixture stores the JSON below as an asset, instantiates it under
 * the "Views" canvas and stops scaled time. Each test starts a switch by a call or a click, lets
 * time run, and compares the moving objects with the marker objects that define the target
 * layouts. The time scale outlives a fixture, so the destructor puts it back to 1.
 */
#include "game/ui/UiTestWorld.h"

#include "game/ui/ProgressViewTransition.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"

#include <cmath>

using namespace game;

namespace {

// A panel whose two layouts differ in every field the switch moves.
constexpr const char* kPanel = R"({
  "name": "Card",
  "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}],
  "children": [
    {"name": "Max", "transform": {"rotation": [0, 0, 10], "scale": [1.5, 1.5, 1]},
     "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [-40, -40],
                     "AnchoredPosition": [30, -20]}]},
    {"name": "Min", "components": [{"type": "RectTransform", "AnchorMin": [0.1, 0.1], "AnchorMax": [0.3, 0.2],
                                    "SizeDelta": [0, 0]}]},
    {"name": "Panel",
     "components": [
       {"type": "RectTransform", "AnchorMin": [0.2, 0.2], "AnchorMax": [0.4, 0.4], "SizeDelta": [10, 10]},
       {"type": "ProgressViewTransition", "ShowButton": "Panel/ShowButton", "Preview": "Panel/Preview",
        "MaximizedState": "Max", "MinimizedState": "Min",
        "MaximizedPreviewState": "Panel/MaxPreview", "MinimizedPreviewState": "Panel/MinPreview",
        "LockedGroup": "Panel/Locked", "UnlockedGroup": "Panel/Unlocked"}
     ],
     "children": [
       {"name": "Preview", "components": [{"type": "RectTransform", "SizeDelta": [50, 50]}]},
       {"name": "MaxPreview", "transform": {"rotation": [0, 0, -20]},
        "components": [{"type": "RectTransform", "AnchorMin": [0, 0.5], "AnchorMax": [1, 0.5], "Pivot": [0, 1],
                        "SizeDelta": [0, 200], "AnchoredPosition": [5, 5]}]},
       {"name": "MinPreview", "components": [{"type": "RectTransform", "SizeDelta": [20, 20]}]},
       {"name": "Locked", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]},
       {"name": "Unlocked", "active": false,
        "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "Alpha": 0}]},
       {"name": "ShowButton", "components": [{"type": "RectTransform", "SizeDelta": [60, 60]},
                                             {"type": "UiImage"}, {"type": "Button"}]}
     ]}
  ]
})";

class ProgressViewTransitionTest : public UiTestWorld {
protected:
    ProgressViewTransitionTest() {
        // The text has to be in the test's assets before LoadNow asks for it by the same name.
        Assets.Write("ProgressPanel", kPanel);
        std::string error;
        auto asset = TheWorld->Service<engine::AssetDatabase>().LoadNow("ProgressPanel", error);
        // "Views" is the canvas made by the UiTestWorld constructor, which has already run at this
        // point.
        engine::GameObject* card =
            engine::Instantiate(*asset, &engine::UiPointer::Find("Views")->GetTransform());
        // If instantiation fails, Panel stays null and SetUp stops the test before its body can
        // use it.
        if (card) {
            Card = &card->GetTransform();
            Panel = Card->Find("Panel")->GetGameObject().GetComponent<ProgressViewTransition>();
        }
        engine::Time::SetTimeScale(0.0f); // the switch runs on real time
    }
    void SetUp() override {
        // The check sits here because GoogleTest's fatal assertions cannot be used in a
        // constructor. The logged errors are printed with it, as they are the likeliest clue to a
        // template that did not load.
        ASSERT_NE(Panel, nullptr) << ::testing::PrintToString(Logged.Texts(engine::LogLevel::Error));
    }
    ~ProgressViewTransitionTest() override { engine::Time::SetTimeScale(1.0f); }

    // The path is relative to the card, such as "Panel/Preview". Both lookups are dereferenced at
    // once, so it must name an existing object that has a RectTransform.
    engine::RectTransform& Rect(const char* path) {
        return *Card->Find(path)->GetGameObject().GetComponent<engine::RectTransform>();
    }
    engine::CanvasGroup& Group(const char* path) {
        return *Card->Find(path)->GetGameObject().GetComponent<engine::CanvasGroup>();
    }
    // The panel (moved as a whole) and the preview match their target layouts.
    void ExpectLayout(const char* panelState, const char* previewState) {
        const auto& panel = *Panel->GetComponent<engine::RectTransform>();
        // The pivot is left out for the panel and compared only for the preview, whose maximized
        // marker has its own pivot of [0, 1].
        ExpectPose(panel, Rect(panelState), false);
        ExpectPose(Rect("Panel/Preview"), Rect(previewState), true);
    }
    void ExpectPose(const engine::RectTransform& rect, const engine::RectTransform& goal, bool pivot) {
        EXPECT_NEAR(glm::distance(rect.AnchorMin, goal.AnchorMin), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(rect.AnchorMax, goal.AnchorMax), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(rect.SizeDelta, goal.SizeDelta), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(rect.AnchoredPosition, goal.AnchoredPosition), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(rect.LocalPosition(), goal.LocalPosition()), 0.0f, 0.01f);
        EXPECT_NEAR(glm::distance(rect.GetTransform().LocalScale(), goal.GetTransform().LocalScale()), 0.0f,
                    1e-4f);
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1 when the poses match; the absolute value accepts both.
        EXPECT_NEAR(
            std::abs(glm::dot(rect.GetTransform().LocalRotation(), goal.GetTransform().LocalRotation())),
            1.0f, 1e-4f);
        if (pivot) {
            EXPECT_NEAR(glm::distance(rect.Pivot, goal.Pivot), 0.0f, 1e-4f);
        }
    }
    // Reads the face's own active flag, so a face at alpha 0 still counts as shown until it is
    // switched off.
    bool Shown(const char* face) { return Group(face).GetGameObject().ActiveSelf(); }

    engine::Transform* Card = nullptr;
    ProgressViewTransition* Panel = nullptr;
};

// The fade is shorter than the move. The unlocked face is switched on within the first frame and
// both fades are over by about 0.25 s, but the locked face stays active, at alpha 0, until the
// layout has arrived, which the test allows about 0.55 s for.
TEST_F(ProgressViewTransitionTest, MaximizingMovesToTheMaximizedLayoutAndSwapsTheFaces) {
    Panel->Maximize();
    Frames(1);
    EXPECT_TRUE(Shown("Panel/Unlocked"));
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Group("Panel/Unlocked").Alpha, 1.0f);
    EXPECT_FLOAT_EQ(Group("Panel/Locked").Alpha, 0.0f);
    EXPECT_TRUE(Shown("Panel/Locked")) << "the locked face goes when the whole switch ends";
    Seconds(0.3);
    EXPECT_FALSE(Shown("Panel/Locked"));
    ExpectLayout("Max", "Panel/MaxPreview");
    EXPECT_TRUE(Panel->Minimized()) << "only the show button turns the flag over";
}

TEST_F(ProgressViewTransitionTest, MinimizingIsTheMirrorImage) {
    // The first 0.6 s lets the maximizing finish, so that the way back starts from a completed
    // layout with the unlocked face on.
    Panel->Maximize();
    Seconds(0.6);
    Panel->Minimize();
    Seconds(0.6);
    ExpectLayout("Min", "Panel/MinPreview");
    EXPECT_TRUE(Shown("Panel/Locked"));
    EXPECT_FALSE(Shown("Panel/Unlocked"));
    EXPECT_FLOAT_EQ(Group("Panel/Locked").Alpha, 1.0f);
}

TEST_F(ProgressViewTransitionTest, EachClickOfTheShowButtonStartsTheOtherSwitchFromWhereTheLastGotTo) {
    // While the flag is still set, as the results view leaves it, the first click minimises.
    ASSERT_TRUE(engine::UiPointer::Click("Views/Card/Panel/ShowButton"));
    // The click turned the flag over from true to false and started the minimizing switch; the
    // flag therefore ends up opposite to the layout being approached, and the second click sets it
    // again while maximizing.
    EXPECT_FALSE(Panel->Minimized());
    Seconds(0.2);
    // Taken 0.2 s into the switch, when AnchorMax is on its way from (0.4, 0.4) to Min's (0.3,
    // 0.2).
    const engine::Vector2 midway = Panel->GetComponent<engine::RectTransform>()->AnchorMax;
    ASSERT_TRUE(engine::UiPointer::Click("Views/Card/Panel/ShowButton"));
    // A single frame keeps the new switch close to where it began, so a jump to another starting
    // point would show up in the distances below.
    Frames(1);
    // Neither back at the start nor at either end: the new switch goes on from the interrupted layout.
    const engine::Vector2 now = Panel->GetComponent<engine::RectTransform>()->AnchorMax;
    EXPECT_LT(glm::distance(now, midway), glm::distance(now, Rect("Min").AnchorMax));
    EXPECT_LT(glm::distance(now, midway), glm::distance(now, Rect("Max").AnchorMax));
    // (0.4, 0.4) is the panel's AnchorMax in the JSON, where the first switch set out.
    EXPECT_LT(glm::distance(now, midway), glm::distance(now, engine::Vector2(0.4f, 0.4f)));
    Seconds(0.6);
    ExpectLayout("Max", "Panel/MaxPreview");
    EXPECT_TRUE(Panel->Minimized());
    EXPECT_FALSE(Shown("Panel/Locked"));
}

} // namespace
