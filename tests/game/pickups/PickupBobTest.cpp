#include "support/HeadlessWorld.h"

#include "game/pickups/PickupBob.h"

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

using namespace game;

namespace {

class PickupBobTest : public HeadlessWorld {};

// The body rises, falls back through its rest and turns; the pickup's root, which the patch knows it
// by, stays where it was put.
TEST_F(PickupBobTest, TheBodyBobsAndSpinsWhileTheRootStaysPut) {
    engine::GameObject& root = Create("Pickup");
    root.GetTransform().SetPosition({3.0f, 0.5f, 4.0f});
    engine::GameObject& body = Create("Body", &root);
    body.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto& bob = body.AddComponent<PickupBob>();
    bob.Height = 0.5f;
    bob.BobSeconds = 2.0f;
    bob.SpinDegreesPerSecond = 90.0f;

    Seconds(0.5); // a quarter of the bob: at the top
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 1.5f, 0.03f);
    Seconds(1.0); // three quarters: at the bottom
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 0.5f, 0.03f);
    const float yaw = engine::EulerAngles(body.GetTransform().LocalRotation()).y;
    EXPECT_NEAR(yaw, 135.0f, 3.0f);
    EXPECT_EQ(root.GetTransform().Position(), (engine::Vector3{3.0f, 0.5f, 4.0f}));
}

} // namespace
