/*
 * Checks how a camera maps world points to screen pixels and back again. Pixels count from the
 * bottom left, and z carries the distance along the view. Each test adds a camera through the
 * render fixture and, except for the aspect test, runs a frame before asking it anything. The
 * expected values follow from simple geometry, so they can be worked out by hand.
 */
#include "RenderFixture.h"

#include <glm/geometric.hpp>

using namespace engine;

namespace {

class CameraProjectionTest : public RenderFixture {};

TEST_F(CameraProjectionTest, ScreenIsLeftHandedWithXRightYUpZForward) {
    Camera& camera = AddCamera();
    Frames(1);
    const Vector3 right = camera.WorldToScreenPoint({5, 0, 10});
    const Vector3 up = camera.WorldToScreenPoint({0, 5, 10});
    const Vector3 ahead = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_GT(right.x, Renderer::kDefaultWidth / 2.0f);
    EXPECT_NEAR(right.y, Renderer::kDefaultHeight / 2.0f, 1e-2f);
    EXPECT_GT(up.y, Renderer::kDefaultHeight / 2.0f);
    EXPECT_NEAR(ahead.x, Renderer::kDefaultWidth / 2.0f, 1e-2f);
    // Depth is in world units, not a value squeezed between 0 and 1: a point 10 ahead gives 10,
    // and one behind the camera gives a negative number.
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -3}).z, 0.0f);
}

TEST_F(CameraProjectionTest, FieldOfViewIsVertical) {
    Camera& camera = AddCamera();
    // Half of 90 is 45 degrees, whose tangent is 1, so at depth 10 the view reaches exactly 10
    // units up.
    camera.FieldOfView = 90.0f;
    Frames(1);
    // At 45 degrees up a point sits on the top edge of the screen.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 10, 10}).y, static_cast<float>(Renderer::kDefaultHeight), 0.5f);
}

TEST_F(CameraProjectionTest, ScreenPointToRayInvertsWorldToScreenPoint) {
    Camera& camera = AddCamera({3, 4, -5}, {20, 30, 0});
    Render().SetSurfaceSize(800, 600);
    Frames(1);
    const Vector3 target{10, 1, 12};
    const Vector3 pixel = camera.WorldToScreenPoint(target);
    const Ray ray = camera.ScreenPointToRay({pixel.x, pixel.y});
    const Vector3 toTarget = glm::normalize(target - ray.Origin);
    EXPECT_NEAR(glm::dot(toTarget, ray.Direction), 1.0f, 1e-5f);
    // A ray that starts on the near plane begins slightly further away than NearClip when it is
    // off centre, hence the wide tolerance.
    EXPECT_NEAR(glm::distance(ray.Origin, camera.GetTransform().Position()), camera.NearClip, 0.2f);
}

TEST_F(CameraProjectionTest, CentreOfTheScreenLooksAlongTheCamerasForward) {
    Camera& camera = AddCamera({0, 0, 0}, {0, 90, 0});
    Frames(1);
    const Ray ray =
        camera.ScreenPointToRay({Renderer::kDefaultWidth / 2.0f, Renderer::kDefaultHeight / 2.0f});
    EXPECT_NEAR(ray.Direction.x, 1.0f, 1e-5f); // yaw +90 turns +z onto +x
    const Ray corner = camera.ScreenPointToRay({0, 0});
    EXPECT_LT(corner.Direction.y, 0.0f); // bottom-left pixel looks down...
    EXPECT_GT(corner.Direction.z, 0.0f); // ...and to the left of +x, which is +z here
}

TEST_F(CameraProjectionTest, AspectFollowsTheSurface) {
    Camera& camera = AddCamera();
    Render().SetSurfaceSize(1080, 1920);
    EXPECT_EQ(camera.PixelWidth(), 1080);
    EXPECT_EQ(camera.PixelHeight(), 1920);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 1920.0f);
}

} // namespace
