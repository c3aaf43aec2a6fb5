/*
 * Checks axis-aligned boxes and rays against hand-computed corners, overlaps and points. A box is
 * stored as a centre and half-sizes, and Min, Max and Size are derived from them. Faces belong to
 * the box, both for containing a point and for touching another box. Most tests share one constant
 * box and copy it before changing it.
 */
#include "engine/math/Bounds.h"

#include "engine/math/MathExpect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::VectorNear;

// Centre (1, 2, 3) with equal half-sizes, so the box spans 0 to 2, 0 to 4 and 0 to 6.
const Bounds kBox{{1, 2, 3}, {1, 2, 3}};

TEST(BoundsTest, CornersAndSize) {
    EXPECT_EQ(kBox.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(kBox.Max(), Vector3(2, 4, 6));
    EXPECT_EQ(kBox.Size(), Vector3(2, 4, 6));
    const Bounds fromCorners = Bounds::FromMinMax({-1, 0, 2}, {3, 4, 4});
    // On x the corners -1 and 3 give centre (-1 + 3) / 2 = 1 and half-size (3 + 1) / 2 = 2.
    EXPECT_EQ(fromCorners.Center, Vector3(1, 2, 3));
    EXPECT_EQ(fromCorners.Extents, Vector3(2, 2, 1));
}

TEST(BoundsTest, ContainsIncludesTheFaces) {
    const struct {
        Vector3 Point;
        bool Inside;
    } cases[] = {
        {{1, 2, 3}, true},      {{0, 0, 0}, true},       {{2, 4, 6}, true},      {{2, 0, 3}, true},
        {{2.01f, 2, 3}, false}, {{1, -0.01f, 3}, false}, {{1, 2, 6.01f}, false}, {{-1, -1, -1}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kBox.Contains(c.Point), c.Inside) << test::Show(c.Point);
    }
}

TEST(BoundsTest, IntersectsWhenOverlappingOnEveryAxis) {
    const struct {
        Bounds Other;
        bool Overlaps;
    } cases[] = {
        {{{1, 2, 3}, {0.1f, 0.1f, 0.1f}}, true}, // inside
        {{{3, 2, 3}, {1, 1, 1}}, true},          // touching the x face
        {{{3.5f, 2, 3}, {1, 1, 1}}, false},      // apart along x only
        {{{1, 2, 7.5f}, {1, 1, 1}}, false},      // apart along z only
        {{{1, 2, 3}, {10, 10, 10}}, true},       // encloses
        {{{-1, -1, 3}, {1.5f, 1.5f, 1}}, true},  // overlapping corner
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kBox.Intersects(c.Other), c.Overlaps) << test::Show(c.Other.Center);
        // The test is repeated with the boxes swapped because overlap must not depend on which box
        // is asked.
        EXPECT_EQ(c.Other.Intersects(kBox), c.Overlaps) << test::Show(c.Other.Center);
    }
}

TEST(BoundsTest, EncapsulateGrowsJustEnough) {
    Bounds box = kBox;
    // This point is already inside, so the box must not change at all.
    box.Encapsulate({1, 1, 1});
    EXPECT_EQ(box.Min(), kBox.Min());
    EXPECT_EQ(box.Max(), kBox.Max());
    // Only the sides that the point lies beyond move: x reaches down to -2 and y up to 5, while z
    // stays.
    box.Encapsulate({-2, 5, 3});
    EXPECT_TRUE(VectorNear(box.Min(), {-2, 0, 0}));
    EXPECT_TRUE(VectorNear(box.Max(), {2, 5, 6}));
    EXPECT_TRUE(box.Contains({-2, 5, 3}));
}

TEST(RayTest, PointsAreMeasuredAlongAUnitDirection) {
    // The direction is normalised on construction, so GetPoint takes a distance: 2.5 means 2.5
    // units, not 25. Negative distances lie behind the origin.
    const Ray ray({1, 0, 0}, {0, 0, 10});
    EXPECT_TRUE(VectorNear(ray.Direction, {0, 0, 1}));
    EXPECT_TRUE(VectorNear(ray.GetPoint(2.5f), {1, 0, 2.5f}));
    EXPECT_TRUE(VectorNear(ray.GetPoint(-1), {1, 0, -1}));
    EXPECT_TRUE(VectorNear(Ray().GetPoint(3), {0, 0, 3}));
}

} // namespace
} // namespace engine
