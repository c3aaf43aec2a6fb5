#include "RenderFixture.h"

#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

class TrailRendererTest : public RenderFixture {
protected:
    TrailRenderer& AddTrail() {
        GameObject& object = Create("Wheel");
        TrailRenderer& trail = object.AddComponent<TrailRenderer>();
        trail.Time = 1.0f;
        trail.MinVertexDistance = 0.5f;
        return trail;
    }
    // One frame with the object moved by step along +z.
    void Drive(TrailRenderer& trail, float step, int frames) {
        for (int i = 0; i < frames; ++i) {
            trail.GetTransform().Translate({0, 0, step}, Space::World);
            Frames(1);
        }
    }
};

TEST_F(TrailRendererTest, LaysAPointEachTimeTheObjectHasMovedFarEnough) {
    TrailRenderer& trail = AddTrail();
    Frames(1);
    EXPECT_EQ(trail.PointCount(), 1);
    Drive(trail, 0.2f, 2); // 0.4 units: not yet
    EXPECT_EQ(trail.PointCount(), 1);
    Drive(trail, 0.2f, 1);
    EXPECT_EQ(trail.PointCount(), 2);
    EXPECT_NEAR(trail.Points()[1].Position.z, 0.6f, 1e-4f);
    EXPECT_TRUE(trail.HasLiveHead());
}

TEST_F(TrailRendererTest, PointsExpireAfterTheTrailTime) {
    TrailRenderer& trail = AddTrail();
    Drive(trail, 1.0f, 30); // half a second of driving
    const int laid = trail.PointCount();
    EXPECT_GE(laid, 29);
    Seconds(0.6);
    EXPECT_LT(trail.PointCount(), laid);
    EXPECT_GT(trail.PointCount(), 0);
    Seconds(0.5);
    EXPECT_EQ(trail.PointCount(), 1); // the one at the resting object keeps being relaid
}

// A trail laying a point every frame for its whole lifetime at 60 frames a second never moves its list.
TEST_F(TrailRendererTest, APointEveryFrameForTheWholeLifetimeKeepsTheListWhereItIs) {
    TrailRenderer& trail = AddTrail();
    trail.Time = 5.0f;
    Drive(trail, 1.0f, 1);
    const TrailPoint* storage = trail.Points().data();
    Drive(trail, 1.0f, 400);
    EXPECT_GE(trail.PointCount(), 295);
    EXPECT_EQ(trail.Points().data(), storage);
}

TEST_F(TrailRendererTest, PausingEmissionStartsANewStripWhenItResumes) {
    TrailRenderer& trail = AddTrail();
    trail.Time = 10.0f;
    Drive(trail, 1.0f, 5);
    trail.Emitting = false;
    Drive(trail, 1.0f, 5);
    const int beforeResume = trail.PointCount();
    EXPECT_FALSE(trail.HasLiveHead());
    trail.Emitting = true;
    Drive(trail, 1.0f, 3);
    ASSERT_EQ(trail.PointCount(), beforeResume + 3);
    EXPECT_TRUE(trail.Points()[beforeResume].StartsStrip);
    EXPECT_FALSE(trail.Points()[beforeResume + 1].StartsStrip);
}

TEST_F(TrailRendererTest, FlatTrailsLieOnTheGroundAndDoNotBridgeGaps) {
    AddCamera({0, 20, -10}, {60, 0, 0});
    TrailRenderer& trail = AddTrail();
    trail.Time = 10.0f;
    trail.Width = 0.4f;
    trail.Alignment = TrailAlignment::Flat;
    trail.FadeOut = false;
    Drive(trail, 1.0f, 3);
    trail.Emitting = false;
    Drive(trail, 1.0f, 3);
    trail.Emitting = true;
    Drive(trail, 1.0f, 3);
    Frames(1);
    // Two strips of three points: two segments each, six vertices a segment; nothing across the gap.
    const auto& ribbon = Drawn().Ribbons;
    ASSERT_EQ(ribbon.size(), 24u);
    for (const RibbonVertex& vertex : ribbon) {
        EXPECT_NEAR(vertex.Position.y, 0.02f, 1e-4f);
        EXPECT_NEAR(std::abs(vertex.Position.x), 0.2f, 1e-4f);
        EXPECT_FALSE(vertex.Position.z > 3.5f && vertex.Position.z < 6.5f);
    }
}

TEST_F(TrailRendererTest, ClearForgetsEveryPoint) {
    TrailRenderer& trail = AddTrail();
    Drive(trail, 1.0f, 4);
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0);
}

} // namespace
