/*
 * Runs the tween helpers against real widgets in a headless world and checks how each animation
 * ends. One table-driven test starts a helper, looks early to see that the value has not jumped,
 * then looks again after the duration has passed. The others check that a tweened position agrees
 * with another widget's place despite different anchors, and that destroying a widget ends its
 * tween.
 */
#include "UiWorld.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include <functional>

using engine::UiTweens;
using engine::Vector2;

namespace {

class UiTweensTest : public UiWorld {};

TEST_F(UiTweensTest, EachHelperDrivesItsValueToTheEnd) {
    auto& canvas = MakeCanvas("Canvas");
    auto& rect = Place("Panel", canvas, {0, 0}, {100, 100});
    auto& image = rect.GetGameObject().AddComponent<engine::UiImage>();
    auto& group = rect.GetGameObject().AddComponent<engine::CanvasGroup>();
    // Start is a function so that no tween begins until its row is reached. The rows share one
    // panel, so each must aim at a value the earlier rows have not already left in place.
    struct Case {
        const char* Name;
        std::function<engine::Tween()> Start;
        std::function<bool()> AtEnd;
    };
    const Case cases[] = {
        {"group alpha", [&] { return UiTweens::Fade(group, 0.25f, 0.5f); },
         [&] { return group.Alpha == 0.25f; }},
        {"image alpha", [&] { return UiTweens::Fade(image, 0.0f, 0.5f); },
         [&] { return image.Color.a == 0.0f; }},
        {"image colour",
         [&] {
             return UiTweens::ColorTo(image, {1, 0, 0, 1}, 0.5f);
         },
         [&] {
             return image.Color == engine::Color{1, 0, 0, 1};
         }},
        {"fill", [&] { return UiTweens::FillAmount(image, 0.3f, 0.5f); },
         [&] { return image.FillAmount() == 0.3f; }},
        {"anchor min",
         [&] {
             return UiTweens::AnchorMin(rect, {0.2f, 0.1f}, 0.5f);
         },
         [&] { return rect.AnchorMin == Vector2(0.2f, 0.1f); }},
        {"anchor max",
         [&] {
             return UiTweens::AnchorMax(rect, {0.9f, 0.8f}, 0.5f);
         },
         [&] { return rect.AnchorMax == Vector2(0.9f, 0.8f); }},
        {"pivot",
         [&] {
             return UiTweens::Pivot(rect, {1, 1}, 0.5f);
         },
         [&] { return rect.Pivot == Vector2(1, 1); }},
        {"size",
         [&] {
             return UiTweens::SizeDelta(rect, {40, 30}, 0.5f);
         },
         [&] { return rect.SizeDelta == Vector2(40, 30); }},
        {"anchored position",
         [&] {
             return UiTweens::AnchoredPosition(rect, {7, 9}, 0.5f);
         },
         [&] { return rect.AnchoredPosition == Vector2(7, 9); }},
    };
    for (const Case& row : cases) {
        engine::Tween tween = row.Start();
        // Three frames are a small part of the 0.5 s duration, and the further 0.6 s runs past its
        // end. AtEnd compares exactly, so a tween must finish on the target itself and not merely
        // near it.
        Frames(3);
        EXPECT_FALSE(row.AtEnd()) << row.Name << " arrives over time";
        Seconds(0.6);
        EXPECT_TRUE(row.AtEnd()) << row.Name;
        EXPECT_FALSE(tween.IsActive()) << row.Name;
    }
}

TEST_F(UiTweensTest, LocalPositionMatchesAnotherWidgetsPlaceInTheSameParent) {
    auto& canvas = MakeCanvas("Canvas");
    auto& pose = Place("Pose", canvas, {500, 300}, {10, 10});
    auto& moving = Create("Moving", &canvas.GetGameObject()).AddComponent<engine::RectTransform>();
    // Pose hangs from the bottom-left corner and this widget from the top-right, so copying the
    // anchored position would put it elsewhere.
    moving.AnchorMin = moving.AnchorMax = {1, 1};
    Ui().UpdateLayout();
    UiTweens::LocalPosition(moving, pose.LocalPosition(), 0.25f).SetUpdate(engine::UpdateClock::Real);
    Seconds(0.3);
    // The tween has moved the widget since the last layout, so lay out again before reading screen
    // positions.
    Ui().UpdateLayout();
    EXPECT_NEAR(glm::distance(moving.ScreenCenter(), pose.Placement().LocalToScreen({0, 0})), 0.0f, 1e-3f);
}

TEST_F(UiTweensTest, ATweenDiesWithItsWidget) {
    auto& canvas = MakeCanvas("Canvas");
    auto& group =
        Place("Panel", canvas, {0, 0}, {100, 100}).GetGameObject().AddComponent<engine::CanvasGroup>();
    engine::Tween tween = UiTweens::Fade(group, 0.0f, 1.0f);
    Frames(2);
    // Only two of the tween's 1 s have frames behind them here, so it cannot have finished by
    // itself. The group reference must not be used after this.
    TheWorld->Destroy(group.GetGameObject());
    Frames(2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Error).empty());
}

} // namespace
