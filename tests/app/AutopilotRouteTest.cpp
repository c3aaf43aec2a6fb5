#include "app/AutopilotRoute.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

using app::AutopilotRoute;
using engine::Vector2;

namespace {

constexpr float kRoadHalfWidth = 7.0f; // the patches' two-lane roads

// Distance from the nearest road centre line of the lattice anchored at `anchor`.
float FromNearestRoad(Vector2 point, Vector2 anchor) {
    auto off = [](float v) {
        const float m = std::fmod(std::abs(v), AutopilotRoute::kSpacing);
        return std::min(m, AutopilotRoute::kSpacing - m);
    };
    const Vector2 rel = point - anchor;
    return std::min(off(rel.x), off(rel.y));
}

// A car that goes exactly where it aims, one metre a step.
std::vector<Vector2> Follow(AutopilotRoute& route, Vector2 start, Vector2 heading, Vector2 anchor,
                            int steps) {
    std::vector<Vector2> path{start};
    Vector2 at = start;
    route.Join(at, heading, anchor);
    for (int i = 0; i < steps; ++i) {
        at += glm::normalize(route.Aim(at, anchor, 0.0f) - at);
        path.push_back(at);
    }
    return path;
}

} // namespace

TEST(AutopilotRoute, AimsAlongTheRightLaneOfTheRoadNearestInHeading) {
    struct Case {
        Vector2 Position, Heading, Aim;
    };
    const std::vector<Case> cases = {
        {{2.0f, -180.0f}, {0.1f, 1.0f}, {3.5f, -166.0f}},   // north: the lane is east of the line
        {{-1.0f, 100.0f}, {0.0f, -1.0f}, {-3.5f, 86.0f}},   // south: west of it
        {{120.0f, 1.0f}, {1.0f, 0.2f}, {134.0f, -3.5f}},    // east: south of it
        {{501.0f, 320.0f}, {0.0f, 1.0f}, {503.5f, 334.0f}}, // the next patch's road
    };
    for (const Case& c : cases) {
        AutopilotRoute route(1);
        route.Join(c.Position, c.Heading, {0.0f, 0.0f});
        const Vector2 aim = route.Aim(c.Position, {0.0f, 0.0f}, 0.0f);
        EXPECT_NEAR(aim.x, c.Aim.x, 1e-3f) << c.Position.x << "," << c.Position.y;
        EXPECT_NEAR(aim.y, c.Aim.y, 1e-3f) << c.Position.x << "," << c.Position.y;
    }
}

TEST(AutopilotRoute, AShiftMovesTheAimSidewaysWithinTheLane) {
    AutopilotRoute route(1);
    route.Join({3.5f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f});
    EXPECT_NEAR(route.Aim({3.5f, 10.0f}, {0.0f, 0.0f}, -2.0f).x, 1.5f, 1e-4f);
    EXPECT_NEAR(route.Lateral({5.0f, 40.0f}, {0.0f, 0.0f}), 5.0f, 1e-4f);
}

// The world shifting under the route (the anchor moves with everything else) and the car reaching
// another patch (a new anchor) both leave the route where it was on the ground.
TEST(AutopilotRoute, FollowsItsAnchorThroughShiftsAndPatchChanges) {
    AutopilotRoute route(3);
    route.Join({3.5f, 200.0f}, {0.0f, 1.0f}, {0.0f, 0.0f});
    const Vector2 before = route.Aim({3.5f, 200.0f}, {0.0f, 0.0f}, 0.0f);

    const Vector2 shift{-4213.25f, 977.5f};
    EXPECT_NEAR(glm::length(route.Aim(Vector2{3.5f, 200.0f} + shift, shift, 0.0f) - (before + shift)), 0.0f,
                1e-2f);

    route.MoveAnchor(shift, shift + Vector2{0.0f, 500.0f});
    const Vector2 after = route.Aim(Vector2{3.5f, 200.0f} + shift, shift + Vector2{0.0f, 500.0f}, 0.0f);
    EXPECT_NEAR(glm::length(after - (before + shift)), 0.0f, 1e-2f);
}

TEST(AutopilotRoute, KeepsToTheRoadsTurningAtCrossingsAsItsSeedSays) {
    const Vector2 anchor{0.0f, 0.0f};
    AutopilotRoute first(7);
    const std::vector<Vector2> path = Follow(first, {3.5f, -180.0f}, {0.0f, 1.0f}, anchor, 20000);
    for (size_t i = 0; i < path.size(); i += 25) {
        ASSERT_LE(FromNearestRoad(path[i], anchor), kRoadHalfWidth) << "step " << i;
    }
    EXPECT_GE(first.Turns(), 3) << "twenty crossings without a turn";

    AutopilotRoute again(7);
    EXPECT_EQ(Follow(again, {3.5f, -180.0f}, {0.0f, 1.0f}, anchor, 20000), path);

    AutopilotRoute other(8);
    EXPECT_NE(Follow(other, {3.5f, -180.0f}, {0.0f, 1.0f}, anchor, 20000), path);
}

// A spot down one of the next crossing's roads decides the way there; any other spot leaves the drawn
// way, as does one seen once the turn has begun.
TEST(AutopilotRoute, ASpotDownARoadFromTheNextCrossingDecidesTheWayThere) {
    using Choice = AutopilotRoute::Choice;
    struct Case {
        const char* Name;
        Vector2 Car;
        Vector2 Spot;
        bool Taken;
        Choice Way;
        Vector2 HeadingAfter;
    };
    const Vector2 anchor{0.0f, 0.0f};
    const std::vector<Case> cases = {
        {"EastArm", {3.5f, -180.0f}, {120.0f, -3.5f}, true, Choice::Right, {1.0f, 0.0f}},
        {"WestArm", {3.5f, -180.0f}, {-120.0f, 3.5f}, true, Choice::Left, {-1.0f, 0.0f}},
        {"StraightOn", {3.5f, -180.0f}, {-3.5f, 120.0f}, true, Choice::Straight, {0.0f, 1.0f}},
        {"OffTheRoads", {3.5f, -180.0f}, {60.0f, 60.0f}, false, Choice::Straight, {0.0f, 1.0f}},
        {"TooFarDownTheRoad", {3.5f, -180.0f}, {300.0f, -3.5f}, false, Choice::Straight, {0.0f, 1.0f}},
        {"TooLateToTurn", {3.5f, -10.0f}, {120.0f, -3.5f}, false, Choice::Straight, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        AutopilotRoute route(1); // its first crossing is drawn straight on
        route.Join(c.Car, {0.0f, 1.0f}, anchor);
        const float along = glm::dot(c.Spot - c.Car, route.Heading());
        const float across = route.Lateral(c.Spot, anchor);
        EXPECT_EQ(route.Prefer(along, across, c.Car, anchor, 220.0f), c.Taken) << c.Name;
        EXPECT_EQ(route.Next(), c.Way) << c.Name;
        Vector2 at = c.Car;
        for (int step = 0; step < 260; ++step) {
            at += glm::normalize(route.Aim(at, anchor, 0.0f) - at);
        }
        EXPECT_EQ(route.Heading(), c.HeadingAfter) << c.Name;
    }
}
