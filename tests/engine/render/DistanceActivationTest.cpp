/*
 * Tests a component that switches a target object on and off by its distance from the main camera.
 * The fixture puts the component on a tile and the target below it as a child, so switching the
 * target off leaves the component running. Tests move the camera, run a frame and look at the
 * target's own active flag.
 */
#include "engine/render/DistanceActivation.h"

#include "RenderFixture.h"

namespace {

class DistanceActivationTest : public RenderFixture {
protected:
    DistanceActivationTest() {
        engine::GameObject& tile = Create("Tile");
        tile.GetTransform().SetPosition({1000.0f, 0.0f, 0.0f});
        engine::GameObject& scenery = Create("Scenery", &tile);
        Scenery = &scenery;
        Activation = &tile.AddComponent<engine::DistanceActivation>();
        Activation->Target = Scenery;
        Activation->Range = 300.0f;
        Activation->Margin = 50.0f;
        CameraObject = &AddCamera().GetGameObject();
        CameraObject->SetTag("MainCamera");
    }

    // The camera this far from the tile on the ground plane, high above it (height does not count).
    bool ActiveWithCameraAt(float distance) {
        // The offsets form a 3-4-5 triangle, so the ground distance is exactly the one asked for:
        // 300 gives 180 and 240. If the height of 80 counted, that would be about 310 and miss the
        // range.
        CameraObject->GetTransform().SetPosition({1000.0f - distance * 0.6f, 80.0f, distance * 0.8f});
        Frames(1);
        return Scenery->ActiveSelf();
    }

    engine::GameObject* Scenery = nullptr;
    engine::GameObject* CameraObject = nullptr;
    engine::DistanceActivation* Activation = nullptr;
};

} // namespace

TEST_F(DistanceActivationTest, TheTargetIsOnOnlyWhileTheCameraIsNearWithAMarginOnTheWayOut) {
    struct Step {
        float Distance;
        bool Active;
    };
    // The order matters. The target comes on at 300 and goes off beyond 350, so in between it
    // keeps its state: on at 340 coming from inside, off at 330 coming from outside.
    const std::vector<Step> steps = {
        {1000.0f, false}, {320.0f, false}, {300.0f, true}, {340.0f, true},
        {351.0f, false},  {330.0f, false}, {10.0f, true},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(ActiveWithCameraAt(step.Distance), step.Active) << "camera " << step.Distance << " away";
    }
}

TEST_F(DistanceActivationTest, FarScenerySitsOutOfTheFramesWork) {
    engine::GameObject& box = Create("Box", Scenery);
    box.AddComponent<engine::MeshRenderer>();
    ActiveWithCameraAt(2000.0f);
    EXPECT_EQ(Render().Stats().MeshesDrawn + Render().Stats().MeshesCulled, 0);
    ActiveWithCameraAt(100.0f);
    // This frame starts with the scenery already on, so the count does not depend on whether
    // switching comes before or after drawing.
    Frames(1);
    EXPECT_EQ(Render().Stats().MeshesDrawn + Render().Stats().MeshesCulled, 1);
}

TEST_F(DistanceActivationTest, WithoutATargetOrACameraNothingChanges) {
    Activation->Target.Reset();
    // At 5000 a target that was still set would have been switched off.
    EXPECT_TRUE(ActiveWithCameraAt(5000.0f));
    Activation->Target = Scenery;
    TheWorld->DestroyImmediate(*CameraObject);
    Frames(2);
    EXPECT_TRUE(Scenery->ActiveSelf());
}
