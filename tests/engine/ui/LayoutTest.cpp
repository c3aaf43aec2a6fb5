/*
 * Checks where widgets end up in screen pixels once canvas scaling, anchors and layout components
 * have run. Tests describe widgets in canvas units, call UpdateLayout and compare the resulting
 * bounds; a change to a widget or to the screen size counts after the next such call. Positions
 * grow rightwards and upwards from the screen's bottom-left corner, so things hung from the top
 * are expected at 720 minus a distance. The canvas scale turns units into pixels, and a widget's
 * own local scale acts on top of it about its pivot.
 */
#include "UiWorld.h"

#include "engine/ui/AdaptiveLayout.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/StackLayoutGroup.h"

#include <gmock/gmock.h>

#include <array>

using engine::UiRect;
using engine::Vector2;

namespace {

struct LayoutCase {
    const char* Name;
    Vector2 AnchorMin;
    Vector2 AnchorMax;
    // Fixed point of Scale and the point AnchoredPosition moves. Doubling the 100x50 widget about
    // its centre at (640, 360) gives 400x200 pixels starting at (440, 260).
    Vector2 Pivot;
    // Added to the span between the anchors. Across the full 640 units, -20 leaves 620, or 1240
    // pixels; with both anchors at one point the span is zero and this is the size itself.
    Vector2 SizeDelta;
    // Offset of the pivot from the anchors, in units. The top-right widget's pivot sits at 640 -
    // 10 = 630 units, 1260 pixels, and its 160 pixel width puts the left edge at 1100.
    Vector2 AnchoredPosition;
    float Scale;
    UiRect Landscape; // screen pixels at 1280x720
    UiRect Portrait;  // screen pixels at 720x1280
};

// The canvas's reference resolution of 640x360 blended half by width, half by height gives 2 pixels per
// unit on both screens, so the canvas is 640x360 units wide in landscape and 360x640 in portrait.
const LayoutCase kLayoutCases[] = {
    {"centred fixed size",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 50},
     {0, 0},
     1.0f,
     {{540, 310}, {200, 100}},
     {{260, 590}, {200, 100}}},
    {"stretched with a 10 unit margin",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -20},
     {0, 0},
     1.0f,
     {{20, 20}, {1240, 680}},
     {{20, 20}, {680, 1240}}},
    {"top-right corner, inset",
     {1, 1},
     {1, 1},
     {1, 1},
     {80, 40},
     {-10, -10},
     1.0f,
     {{1100, 620}, {160, 80}},
     {{540, 1180}, {160, 80}}},
    {"bar along the bottom, raised",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 60},
     {0, 20},
     1.0f,
     {{0, 40}, {1280, 120}},
     {{0, 40}, {720, 120}}},
    {"left half",
     {0, 0},
     {0.5f, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     1.0f,
     {{0, 0}, {640, 720}},
     {{0, 0}, {360, 1280}}},
    {"scaled twice about its pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 50},
     {0, 0},
     2.0f,
     {{440, 260}, {400, 200}},
     {{160, 540}, {400, 200}}},
    {"scaled about a corner pivot",
     {0, 0},
     {0, 0},
     {0, 0},
     {100, 50},
     {10, 10},
     0.5f,
     {{20, 20}, {100, 50}},
     {{20, 20}, {100, 50}}},
};

void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.Min.x, expected.Min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.Min.y, expected.Min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.Size.x, expected.Size.x, 1e-3f) << what;
    EXPECT_NEAR(actual.Size.y, expected.Size.y, 1e-3f) << what;
}

class LayoutTest : public UiWorld {
protected:
    engine::Canvas& ScalingCanvas() {
        auto& canvas = MakeCanvas("Canvas");
        canvas.ScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        canvas.ReferenceResolution = {640, 360};
        // An even blend is a geometric mean: in portrait, 720/640 = 1.125 and 1280/360 = 3.556
        // multiply to 4, whose root is the scale of 2.
        canvas.MatchWidthOrHeight = 0.5f;
        return canvas;
    }
};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceWidgetsOnLandscapeAndPortraitScreens) {
    auto& canvas = ScalingCanvas();
    std::vector<engine::RectTransform*> rects;
    for (const LayoutCase& row : kLayoutCases) {
        auto& rect = Create(row.Name, &canvas.GetGameObject()).AddComponent<engine::RectTransform>();
        rect.AnchorMin = row.AnchorMin;
        rect.AnchorMax = row.AnchorMax;
        rect.Pivot = row.Pivot;
        rect.SizeDelta = row.SizeDelta;
        rect.AnchoredPosition = row.AnchoredPosition;
        rect.GetTransform().SetLocalScale({row.Scale, row.Scale, 1.0f});
        rects.push_back(&rect);
    }
    // The same widgets go through both screens, so nothing from the landscape layout may stick in
    // portrait.
    for (bool portrait : {false, true}) {
        portrait ? SetScreen(720, 1280) : SetScreen(1280, 720);
        Ui().UpdateLayout();
        for (size_t i = 0; i < rects.size(); ++i) {
            const LayoutCase& row = kLayoutCases[i];
            ExpectRect(rects[i]->Placement().ScreenBounds(), portrait ? row.Portrait : row.Landscape,
                       std::string(row.Name) + (portrait ? " (portrait)" : " (landscape)"));
        }
    }
}

TEST_F(LayoutTest, ChildrenArePlacedInsideTheirParentsRectangle) {
    auto& canvas = ScalingCanvas();
    auto& panel = Place("Panel", canvas, {100, 50}, {200, 100});
    auto& child = Create("Child", &panel.GetGameObject()).AddComponent<engine::RectTransform>();
    child.AnchorMin = {0.5f, 0.5f};
    child.AnchorMax = {1.0f, 1.0f};
    // With the pivot at the bottom-left, the 10 units come off the right and top: the anchors span
    // 100x50 units and 90x40 remain.
    child.Pivot = {0.0f, 0.0f};
    child.SizeDelta = {-10, -10};
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    Ui().UpdateLayout();
    // The child covers the panel's top-right quarter less 10 units, and shrinks with the panel about the
    // panel's bottom-left pivot: panel at (200, 100) px, 200x100 px after its half scale.
    ExpectRect(child.Placement().ScreenBounds(), {{300, 150}, {90, 40}}, "child");
    EXPECT_EQ(child.Rect().Size, Vector2(90, 40)); // its own units are not scaled
}

// The blend, but never fewer canvas units across the screen's short side than the reference has there.
TEST_F(LayoutTest, ScaleWithScreenSizeBlendsWidthAndHeight) {
    struct Case {
        Vector2 Screen;
        float Match;
        float Scale;
    };
    // Width and height each give a ratio to 1280x720, and Match weighs them. The result is capped
    // at the screen's short side divided by 720: for 720x1560, the blend of 0.5625 and 2.167 would
    // be 1.104, and the cap makes it 1.0. At 800x480 the cap is 0.667, so the blend of 0.6455
    // stands.
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f},    // the reference itself
        {{2560, 1440}, 0.0f, 2.0f},   // twice the reference either way
        {{720, 1280}, 0.0f, 0.5625f}, // portrait, by width
        {{720, 1280}, 1.0f, 1.0f},    // portrait, by height: 720 units across, not 405
        {{2560, 1080}, 1.0f, 1.5f},   // landscape, by height
        {{720, 1280}, 0.5f, 1.0f},    // the same area, blended
        {{720, 1560}, 0.5f, 1.0f},    // a tall phone: 720 units across, not 653
        {{1560, 720}, 0.5f, 1.0f},    // an ultrawide screen: 720 units high, not 653
        {{800, 480}, 0.5f, 0.64549f}, // small: the blend, which leaves more than 720 units high
    };
    engine::Canvas& canvas = MakeCanvas("Canvas");
    canvas.ScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas.ReferenceResolution = {1280, 720};
    for (const Case& row : cases) {
        canvas.MatchWidthOrHeight = row.Match;
        EXPECT_NEAR(canvas.ScaleFor(row.Screen), row.Scale, 1e-4f) << row.Screen.x << "x" << row.Screen.y;
    }
    canvas.ScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    canvas.ConstantScale = 1.5f;
    EXPECT_FLOAT_EQ(canvas.ScaleFor({720, 1280}), 1.5f);
}

TEST_F(LayoutTest, AspectRatioFitterKeepsTheShape) {
    struct Case {
        engine::AspectMode Mode;
        UiRect Expected; // screen pixels, canvas 1280x720 at one pixel per unit
    };
    // A ratio of 1 makes a square each time. Fitting takes the smaller side, 720, and leaves (1280
    // - 720) / 2 = 280 at the left; enveloping takes 1280 and hangs 280 below the screen. The last
    // two modes keep one side of 300x50 and change the other about the centre at (250, 125).
    const Case cases[] = {
        {engine::AspectMode::FitInParent, {{280, 0}, {720, 720}}},           // as tall as the screen, centred
        {engine::AspectMode::EnvelopeParent, {{0, -280}, {1280, 1280}}},     // as wide as the screen
        {engine::AspectMode::WidthControlsHeight, {{100, -25}, {300, 300}}}, // about its centre
        {engine::AspectMode::HeightControlsWidth, {{225, 100}, {50, 50}}},
    };
    auto& canvas = MakeCanvas("Canvas");
    for (const Case& row : cases) {
        auto& rect = Place("Picture", canvas, {100, 100}, {300, 50});
        // Moving the pivot to the middle would shift the widget, so the position moves with it:
        // 100 + 300 / 2 and 100 + 50 / 2.
        rect.Pivot = {0.5f, 0.5f};
        rect.AnchoredPosition = {250, 125};
        auto& fitter = rect.GetGameObject().AddComponent<engine::AspectRatioFitter>();
        fitter.Mode = row.Mode;
        fitter.AspectRatio = 1.0f;
        Ui().UpdateLayout();
        ExpectRect(rect.Placement().ScreenBounds(), row.Expected, engine::EnumName(row.Mode));
        TheWorld->DestroyImmediate(rect.GetGameObject());
    }
}

TEST_F(LayoutTest, VerticalLayoutStacksChildrenAndFitsItsHeight) {
    auto& canvas = MakeCanvas("Canvas");
    auto& list = Place("List", canvas, {0, 0}, {300, 10});
    // Hung from the top-left corner, so the fitted height grows downwards and replaces the 10
    // given above.
    list.AnchorMin = list.AnchorMax = {0, 1};
    list.Pivot = {0, 1};
    list.AnchoredPosition = {0, 0};
    auto& group = list.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    group.Spacing = 10;
    // Left, right, top, bottom, as the expected bounds bear out: slots start at x 5 and are 300 -
    // 5 - 5 = 290 wide.
    group.Padding = {5, 5, 8, 2};
    group.FitContent = true;
    std::array<engine::RectTransform*, 3> slots;
    const float heights[] = {40, 60, 30};
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i] = &Place("Slot" + std::to_string(i), list, {0, 0}, {50, heights[i]});
    }
    // An inactive child takes neither height nor spacing; its 500 would stand out in the total.
    Place("Hidden", list, {0, 0}, {50, 500}).GetGameObject().SetActive(false);
    Ui().UpdateLayout();
    // Padding 8 + 40 + 10 + 60 + 10 + 30 + 2, hanging from the top of the screen.
    ExpectRect(list.Placement().ScreenBounds(), {{0, 720 - 160}, {300, 160}}, "list");
    // Each slot's lower edge is counted down from the top: 8 + 40 = 48, then 48 + 10 + 60 = 118,
    // then 118 + 10 + 30 = 158.
    ExpectRect(slots[0]->Placement().ScreenBounds(), {{5, 720 - 48}, {290, 40}}, "first slot");
    ExpectRect(slots[1]->Placement().ScreenBounds(), {{5, 720 - 118}, {290, 60}}, "second slot");
    ExpectRect(slots[2]->Placement().ScreenBounds(), {{5, 720 - 158}, {290, 30}}, "third slot");
}

TEST_F(LayoutTest, GridFillsRowsOfCellsAsWideAsItsRectangleAllows) {
    auto& canvas = MakeCanvas("Canvas");
    auto& grid = Place("Grid", canvas, {0, 0}, {330, 10});
    grid.AnchorMin = grid.AnchorMax = {0, 1};
    grid.Pivot = {0, 1};
    grid.AnchoredPosition = {0, 0};
    auto& group = grid.GetGameObject().AddComponent<engine::GridLayoutGroup>();
    group.CellSize = {100, 80};
    group.Spacing = {10, 20};
    group.FitContent = true;
    std::vector<engine::RectTransform*> cells;
    for (int i = 0; i < 7; ++i) {
        cells.push_back(&Place("Cell" + std::to_string(i), grid, {0, 0}, {1, 1}));
    }
    Ui().UpdateLayout();
    // Three cells and two gaps take 320 of the 330 units, and a fourth would need 430. Seven cells
    // then need three rows: 3 * 80 + 2 * 20 = 280 high.
    EXPECT_EQ(group.Cells(grid.Rect(), cells.size()), glm::ivec2(3, 3));
    ExpectRect(grid.Placement().ScreenBounds(), {{0, 720 - 280}, {330, 280}}, "grid fits three rows");
    // Index 4 is one cell and gap across, 100 + 10, with its lower edge at 80 + 20 + 80 = 180 from
    // the top.
    ExpectRect(cells[4]->Placement().ScreenBounds(), {{110, 720 - 180}, {100, 80}},
               "second row, second column");
    ExpectRect(cells[6]->Placement().ScreenBounds(), {{0, 720 - 280}, {100, 80}},
               "third row starts again at the left");
}

} // namespace

namespace {

class AdaptiveLayoutTest : public UiWorld {};

TEST_F(AdaptiveLayoutTest, APortraitScreenSwapsThePlacementAndALandscapeOneBringsItBack) {
    auto& canvas = MakeCanvas("Canvas");
    auto& rect = Place("Money", canvas, {10, 10}, {200, 50});
    auto& adaptive = rect.GetGameObject().AddComponent<engine::AdaptiveLayout>();
    adaptive.HasPortrait = true;
    // Anchors, pivot, size and position, in that order: pinned to the top-right corner, 20 units
    // in and 160 down.
    adaptive.Portrait = {{1, 1}, {1, 1}, {1, 1}, {300, 60}, {-20, -160}};
    Ui().UpdateLayout();
    EXPECT_FALSE(adaptive.IsPortrait());
    EXPECT_EQ(rect.Placement().ScreenBounds().Min, Vector2(10, 10));

    SetScreen(720, 1280);
    Ui().UpdateLayout();
    EXPECT_TRUE(adaptive.IsPortrait());
    EXPECT_EQ(rect.Placement().ScreenBounds().Min, Vector2(720 - 20 - 300, 1280 - 160 - 60));

    rect.AnchoredPosition.x = -40; // a tween moving it in portrait is not undone
    // The -40 has to survive a further layout, so the portrait values are applied when the
    // orientation changes and not on each update.
    Ui().UpdateLayout();
    EXPECT_EQ(rect.Placement().ScreenBounds().Min.x, 720.0f - 40 - 300);

    SetScreen(1280, 720);
    Ui().UpdateLayout();
    EXPECT_EQ(rect.Placement().ScreenBounds().Min, Vector2(10, 10));
}

TEST_F(AdaptiveLayoutTest, AMaximumSizeCapsAStretchedPanelAboutItsCentre) {
    auto& canvas = MakeCanvas("Canvas");
    auto& column = Place("Column", canvas, {0, 0}, {0, 0});
    column.AnchorMin = {0, 0};
    column.AnchorMax = {1, 1};
    column.Pivot = {0, 0};
    // Zero leaves that axis unlimited. The 600 units are centred although the pivot is at the
    // left: (1280 - 600) / 2 = 340.
    column.GetGameObject().AddComponent<engine::AdaptiveLayout>().MaxSize = {600, 0};
    Ui().UpdateLayout();
    EXPECT_EQ(column.Placement().ScreenBounds().Min, Vector2(340, 0));
    EXPECT_EQ(column.Placement().ScreenBounds().Size, Vector2(600, 720)) << "height uncapped";
    SetScreen(500, 720);
    Ui().UpdateLayout();
    EXPECT_EQ(column.Placement().ScreenBounds().Size, Vector2(500, 720))
        << "narrower screens are not widened";
}

TEST_F(AdaptiveLayoutTest, ASafeAreaKeepsClearOfTheScreensUnsafeEdges) {
    auto& canvas = MakeCanvas("Canvas");
    // A scale other than 1 shows that insets are in pixels: the 40 at the bottom stays 40, and the
    // right edge is 1280 - 100 = 1180.
    canvas.ConstantScale = 2.0f;
    auto& safe = Place("Safe", canvas, {0, 0}, {10, 10});
    safe.GetGameObject().AddComponent<engine::SafeArea>();
    Ui().SetSafeAreaInsets({0, 40, 100, 60}); // left, bottom, right (a notch), top
    Ui().UpdateLayout();
    const engine::UiRect bounds = safe.Placement().ScreenBounds();
    EXPECT_EQ(bounds.Min, Vector2(0, 40));
    EXPECT_EQ(bounds.Max(), Vector2(1180, 660));
}

} // namespace
