#include "PhysicsFixture.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// The scene moved back by an offset that is nowhere near round, as a floating origin does at the end of
// a frame.
class OriginShiftTest : public PhysicsTest {
protected:
    static constexpr Vector3 kOffset{5003.37f, 0.0f, -4999.91f};

    void Shift(std::initializer_list<GameObject*> carried) {
        for (GameObject* object : carried) {
            object->GetTransform().SetPosition(object->GetTransform().Position() - kOffset);
        }
        TheWorld->NotifyOriginShifted(kOffset);
    }
    // The collider straight below a point, or null.
    static Collider* Below(Vector3 point) {
        RaycastHit hit;
        return Physics::Raycast(point + Vector3(0.0f, 5.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 20.0f,
                                Physics::kAllLayers, hit)
                   ? hit.Collider
                   : nullptr;
    }
};

// Everything moved together: what touched goes on touching, with no contact ending or starting.
TEST_F(OriginShiftTest, ABodyRestingOnTheGroundRestsOnItAfterTheShift) {
    GameObject& ground = Ground();
    GameObject& ball = Ball("Ball", {2.0f, 0.5f, 3.0f});
    auto& log = ball.AddComponent<ContactLog>();
    Ticks(30);
    const Vector3 resting = ball.GetTransform().Position();
    log.Events.clear();
    Shift({&ground, &ball});
    Ticks(30);
    for (const std::string& event : log.Events) {
        EXPECT_EQ(event, "CollisionStay Ground");
    }
    EXPECT_FALSE(log.Events.empty());
    EXPECT_LT(glm::distance(ball.GetTransform().Position() + kOffset, resting), 1e-2f);
    EXPECT_EQ(Below(ball.GetTransform().Position() + Vector3(3.0f, 0.0f, 0.0f)),
              ground.GetComponent<Collider>());
}

// A collider the shift passed over, and one that game code moved as well, are found where they stand.
TEST_F(OriginShiftTest, CollidersNotCarriedByTheShiftAreFoundWhereTheyStand) {
    GameObject& ground = Ground();
    GameObject& left = StaticBox("Left", {50.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    GameObject& moved = StaticBox("Moved", {-50.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    Ticks(2);
    moved.GetTransform().SetPosition({-70.0f, 1.0f, 0.0f});
    Shift({&ground, &moved});
    EXPECT_EQ(Below(left.GetTransform().Position()), left.GetComponent<Collider>());
    EXPECT_EQ(Below(moved.GetTransform().Position()), moved.GetComponent<Collider>());
    EXPECT_EQ(Below(Vector3(0.0f, 0.0f, 0.0f) - kOffset), ground.GetComponent<Collider>());
    Ticks(1);
    EXPECT_EQ(Below(left.GetTransform().Position()), left.GetComponent<Collider>());
    EXPECT_EQ(Below(moved.GetTransform().Position()), moved.GetComponent<Collider>());
}

TEST_F(OriginShiftTest, AMoveAskedForBeforeTheShiftEndsWhereItMeantTo) {
    GameObject& lift = Crate("Lift", {0.0f, 1.0f, 0.0f});
    BodyOf(lift).SetIsKinematic(true);
    Ticks(2);
    BodyOf(lift).MovePosition({0.0f, 3.0f, 0.0f});
    Shift({&lift});
    Ticks(1);
    EXPECT_LT(glm::distance(lift.GetTransform().Position() + kOffset, Vector3(0.0f, 3.0f, 0.0f)), 1e-2f);
}

} // namespace
