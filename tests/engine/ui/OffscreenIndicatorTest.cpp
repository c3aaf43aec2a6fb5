#include "UiWorld.h"

#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/ui/EdgeMark.h"
#include "engine/ui/OffscreenIndicator.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <optional>

using engine::Vector2;
using engine::Vector3;

namespace {

// A camera at the origin looking along +z, and a target placed around it.
class OffscreenIndicatorTest : public UiWorld {
protected:
    OffscreenIndicatorTest() {
        engine::GameObject& eye = Create("Eye");
        eye.SetTag("MainCamera");
        Camera = &eye.AddComponent<engine::Camera>();
        Target = &Create("Target");
        engine::GameObject& canvas = MakeCanvas("Marks").GetGameObject();
        Indicator = &canvas.AddComponent<engine::OffscreenIndicator>();
        Indicator->Target = &Target->GetTransform();
        Indicator->OffScreenSprite = "Builtin/Heart";
        Indicator->Color = {0.2f, 0.9f, 0.4f, 1.0f};
    }

    std::optional<engine::OffscreenIndicator::Layout> PlaceAt(Vector3 position) {
        Target->GetTransform().SetPosition(position);
        return Indicator->Place(Ui().ScreenSize());
    }

    engine::Camera* Camera = nullptr;
    engine::GameObject* Target = nullptr;
    engine::OffscreenIndicator* Indicator = nullptr;
};

struct EdgeCase {
    const char* Name;
    Vector3 Target;
    int Width;
    int Height;
    Vector2 Edge;     // per axis: +1 against the right or top edge, -1 the left or bottom, 0 clear of both
    Vector2 Side;     // per axis: +1 past the screen's centre, -1 short of it, 0 either
    float MinDegrees; // the arrow's direction, counter-clockwise from pointing right
    float MaxDegrees;
};

class EdgeCases : public OffscreenIndicatorTest, public ::testing::WithParamInterface<EdgeCase> {};

// The arrow lies against the edge towards the target (within its own size) and points at it; the badge
// is whole on screen, inside the arrow.
TEST_P(EdgeCases, TheArrowSitsOnTheEdgeTowardsTheTargetAndPointsAtIt) {
    const EdgeCase& c = GetParam();
    SetScreen(c.Width, c.Height);
    const auto layout = PlaceAt(c.Target);
    ASSERT_TRUE(layout.has_value());
    const Vector2 screen{static_cast<float>(c.Width), static_cast<float>(c.Height)};
    const Vector2 at = layout->Arrow.Position;
    const float near = layout->BadgeDiameter;
    for (int axis = 0; axis < 2; ++axis) {
        if (c.Edge[axis] > 0.0f) {
            EXPECT_GT(at[axis], screen[axis] - near) << "axis " << axis;
        } else if (c.Edge[axis] < 0.0f) {
            EXPECT_LT(at[axis], near) << "axis " << axis;
        } else {
            EXPECT_GT(at[axis], near) << "axis " << axis;
            EXPECT_LT(at[axis], screen[axis] - near) << "axis " << axis;
        }
        if (c.Side[axis] != 0.0f) {
            EXPECT_GT((at[axis] - screen[axis] * 0.5f) * c.Side[axis], 0.0f) << "axis " << axis;
        }
    }
    const float degrees = layout->Arrow.Radians * engine::kRadToDeg;
    EXPECT_GE(degrees, c.MinDegrees);
    EXPECT_LE(degrees, c.MaxDegrees);
    const float radius = layout->BadgeDiameter * 0.5f;
    EXPECT_GE(layout->BadgeCenter.x - radius, 0.0f);
    EXPECT_GE(layout->BadgeCenter.y - radius, 0.0f);
    EXPECT_LE(layout->BadgeCenter.x + radius, screen.x);
    EXPECT_LE(layout->BadgeCenter.y + radius, screen.y);
    EXPECT_LT(glm::distance(layout->BadgeCenter, screen * 0.5f), glm::distance(at, screen * 0.5f));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EdgeCases,
    ::testing::Values(
        EdgeCase{"RightLandscape", {50, 0, 10}, 1280, 720, {1, 0}, {0, 0}, -0.5f, 0.5f},
        EdgeCase{"LeftLandscape", {-50, 0, 10}, 1280, 720, {-1, 0}, {0, 0}, 179.5f, 180.0f},
        EdgeCase{"RightPortrait", {50, 0, 10}, 720, 1560, {1, 0}, {0, 0}, -0.5f, 0.5f},
        EdgeCase{"LeftPortrait", {-50, 0, 10}, 720, 1560, {-1, 0}, {0, 0}, 179.5f, 180.0f},
        EdgeCase{"AboveLandscape", {0, 50, 10}, 1280, 720, {0, 1}, {0, 0}, 89.5f, 90.5f},
        EdgeCase{"AheadUpAndRightPortrait", {10, 60, 10}, 720, 1560, {0, 1}, {1, 1}, 45.0f, 89.0f},
        EdgeCase{"BehindLandscape", {0, 0, -30}, 1280, 720, {0, -1}, {0, 0}, -90.5f, -89.5f},
        EdgeCase{"BehindPortrait", {0, 0, -30}, 720, 1560, {0, -1}, {0, 0}, -90.5f, -89.5f},
        EdgeCase{"BehindAndRightTiny", {30, 0, -30}, 320, 240, {0, -1}, {1, 0}, -80.0f, -10.0f},
        EdgeCase{"BehindAndLeftTiny", {-30, 0, -30}, 320, 240, {0, -1}, {-1, 0}, -170.0f, -100.0f},
        EdgeCase{"BesideAndJustBehindOnTheRight", {40, 0, -1}, 1280, 720, {1, 0}, {0, -1}, -30.0f, -0.1f},
        EdgeCase{"OddSizeLeft", {-50, 0, 10}, 333, 1001, {-1, 0}, {0, 0}, 179.5f, 180.0f}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(OffscreenIndicatorTest, NothingIsDrawnWhileTheTargetIsInViewOrOnceItIsGone) {
    EXPECT_FALSE(PlaceAt({0, 0, 20}).has_value());
    EXPECT_FALSE(PlaceAt({5, -3, 20}).has_value());
    EXPECT_TRUE(Ui().BuildDrawList().Vertices.empty());

    ASSERT_TRUE(PlaceAt({0, 0, -20}).has_value());
    EXPECT_FALSE(Ui().BuildDrawList().Vertices.empty());

    TheWorld->Destroy(*Target);
    Frames(1);
    EXPECT_FALSE(Indicator->Place(Ui().ScreenSize()).has_value());
    EXPECT_TRUE(Ui().BuildDrawList().Vertices.empty());
}

// The badge, its ring, the icon and the arrow, the arrow turned to point at the target and in the
// indicator's colour; the icon keeps its own colours.
TEST_F(OffscreenIndicatorTest, ItDrawsTheBadgeTheIconAndATurnedArrowInItsColour) {
    const auto layout = PlaceAt({-50, 0, 10});
    ASSERT_TRUE(layout.has_value());
    const engine::UiDrawList& list = Ui().BuildDrawList();
    ExpectWellFormed(list);
    ASSERT_EQ(list.Vertices.size(), 5u * 6u);
    const engine::UiVertex* arrow = &list.Vertices[24];
    Vector2 center{0.0f};
    for (int i = 0; i < 6; ++i) {
        center += arrow[i].Position / 6.0f;
        EXPECT_EQ(arrow[i].Color, Indicator->Color);
    }
    EXPECT_NEAR(center.x, layout->Arrow.Position.x, 0.5f);
    EXPECT_NEAR(center.y, layout->Arrow.Position.y, 0.5f);
    // Pointing left: the quad's first corner (its tail's bottom) lies right of its centre.
    EXPECT_GT(arrow[0].Position.x, center.x);
    EXPECT_EQ(list.Vertices[12].Color, (engine::Color{1, 1, 1, 1}));
}

// One look at every size: the badge follows the screen's shorter side, within its pixel limits.
TEST_F(OffscreenIndicatorTest, TheBadgeFollowsTheShorterSideWithinItsLimits) {
    struct Size {
        int Width, Height;
        float Expected;
    };
    for (const Size s : {Size{1280, 720, 0.085f * 720}, Size{720, 1560, 0.085f * 720}, Size{320, 240, 28.0f},
                         Size{3840, 2160, 112.0f}}) {
        SetScreen(s.Width, s.Height);
        const auto layout = PlaceAt({0, 0, -10});
        ASSERT_TRUE(layout.has_value());
        EXPECT_NEAR(layout->BadgeDiameter, s.Expected, 0.01f) << s.Width << "x" << s.Height;
    }
}

// Behind the car in landscape the mark would sit between the steering buttons; the insets lift it
// clear of them, and the safe area keeps it off a notch.
TEST_F(OffscreenIndicatorTest, TheMarkKeepsClearOfTheInsetsAndTheSafeArea) {
    const auto plain = PlaceAt({-20, 0, -30});
    ASSERT_TRUE(plain.has_value());
    Indicator->EdgeInsets = {0.0f, 0.25f, 0.0f, 0.0f};
    Ui().SetSafeAreaInsets({60.0f, 0.0f, 0.0f, 0.0f});
    const auto lifted = PlaceAt({-20, 0, -30});
    ASSERT_TRUE(lifted.has_value());
    EXPECT_NEAR(lifted->Arrow.Position.y - plain->Arrow.Position.y, 0.25f * 720.0f, 0.5f);
    EXPECT_NEAR(lifted->Arrow.Radians, plain->Arrow.Radians, 1e-4f) << "it still points the same way";
    const auto left = PlaceAt({-50, 0, 10});
    ASSERT_TRUE(left.has_value());
    EXPECT_GE(left->BadgeCenter.x - left->BadgeDiameter * 0.5f, 60.0f);
}

// The steering buttons sit in the bottom corners: a mark that would fall there slides out along its edge.
TEST_F(OffscreenIndicatorTest, TheMarkSlidesOutOfTheBottomCorners) {
    Indicator->BottomCorners = {0.3f, 0.3f};
    const float corner = 0.3f * 720.0f;
    for (const Vector3 target :
         {Vector3{-30, 0, -30}, Vector3{30, 0, -30}, Vector3{-60, 0, -8}, Vector3{60, 0, -8}}) {
        const auto layout = PlaceAt(target);
        ASSERT_TRUE(layout.has_value());
        const Vector2 at = layout->Arrow.Position;
        const bool inLeft = at.x < corner && at.y < corner;
        const bool inRight = at.x > 1280.0f - corner && at.y < corner;
        EXPECT_FALSE(inLeft || inRight) << at.x << ", " << at.y;
        EXPECT_EQ(at.x < 640.0f, target.x < 0.0f) << "it stays on the target's side";
    }
}

TEST(EdgeMark, APointOnScreenGetsNoMarkAndOneJustOffItSitsInsideTheInset) {
    const engine::Matrix4 viewProjection =
        glm::perspective(glm::radians(60.0f), 2.0f, 0.3f, 1000.0f) *
        glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const engine::Vector4 insets{20, 20, 20, 20};
    EXPECT_FALSE(engine::PlaceEdgeMark(viewProjection, {0, 0, -10}, {800, 400}, insets).has_value());
    const auto mark = engine::PlaceEdgeMark(viewProjection, {0, 10, -10}, {800, 400}, insets);
    ASSERT_TRUE(mark.has_value());
    EXPECT_NEAR(mark->Position.x, 400.0f, 0.01f);
    EXPECT_NEAR(mark->Position.y, 380.0f, 0.01f);
    EXPECT_FALSE(engine::PlaceEdgeMark(viewProjection, {NAN, 0, -10}, {800, 400}, insets).has_value());
}

} // namespace
