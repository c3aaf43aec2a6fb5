/*
 * Checks the contact hooks that components receive: when enter, stay and exit arrive, on which
 * objects, and with what details. ContactLog components record the events, and Folded joins a run
 * of equal stays into one entry with a count. Other small components misbehave inside a hook by
 * destroying, deactivating or throwing, to show that delivery copes. Hooks run in the order the
 * components were added, so the place of a log after such a component matters. The last tests
 * cover the flags that let delivery skip hooks a class does not override.
 */
#include "PhysicsFixture.h"

#include "engine/core/World.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

// Destroys, at once, whatever it collides with.
class Crusher : public Component {
public:
    std::string_view TypeName() const override { return "Crusher"; }
    void OnCollisionEnter(const Collision& collision) override {
        GetWorld().DestroyImmediate(*collision.GameObject);
    }
};

// Turns its own object off at the first contact.
class Sleeper : public Component {
public:
    std::string_view TypeName() const override { return "Sleeper"; }
    void OnCollisionEnter(const Collision&) override { GetGameObject().SetActive(false); }
};

// Fails from inside a hook. The exception's text has to reach the log, together with the object,
// component and hook it came from.
class Thrower : public Component {
public:
    std::string_view TypeName() const override { return "Thrower"; }
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("bad landing"); }
};

} // namespace

TEST_F(PhysicsTest, ATriggerReportsEnterAndExitOnceEachToBothSides) {
    GameObject& zone = StaticBox("Zone", {0.0f, 0.0f, 0.0f}, {2, 2, 2});
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& ball = Ball("Ball", {0.0f, 0.0f, -3.0f}, 0.5f);
    auto& ballLog = ball.AddComponent<ContactLog>();
    BodyOf(ball).SetUseGravity(false);
    BodyOf(ball).SetVelocity({0.0f, 0.0f, 2.0f}); // crosses the zone in about two seconds

    // The ball overlaps the zone while its centre is between z = -1.5 and 1.5, from about 0.75 s
    // to 2.25 s, so 200 ticks of 1/50 s take in the exit as well.
    Ticks(200);
    EXPECT_THAT(zoneLog.Folded(),
                ElementsAre("TriggerEnter Ball", StartsWith("TriggerStay Ball x"), "TriggerExit Ball"));
    EXPECT_THAT(ballLog.Folded(),
                ElementsAre("TriggerEnter Zone", StartsWith("TriggerStay Zone x"), "TriggerExit Zone"));
    // The number of stays is left open above. Equal totals still prove that neither side missed
    // one.
    EXPECT_EQ(ballLog.Events.size(), zoneLog.Events.size());
    EXPECT_NEAR(BodyOf(ball).Velocity().z, 2.0f, 1e-5f); // a trigger never pushes
}

TEST_F(PhysicsTest, OverlappingBoundsAloneDoNotEnterATrigger) {
    GameObject& zone = StaticBox("Zone", {0.0f, 0.0f, 0.0f}, {2, 2, 2});
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    auto& log = zone.AddComponent<ContactLog>();
    // Off the box's edge: the ball's bounds overlap the box's, the ball itself does not reach it.
    GameObject& ball = Ball("Ball", {1.4f, 1.4f, 0.0f}, 0.5f);
    BodyOf(ball).SetUseGravity(false);
    Ticks(5);
    EXPECT_TRUE(log.Events.empty());
    ball.GetTransform().SetPosition({1.3f, 1.3f, 0.0f}); // now 0.42 from the edge
    Ticks(1);
    EXPECT_THAT(log.Events, ElementsAre("TriggerEnter Ball"));
}

TEST_F(PhysicsTest, CollisionsEnterStayAndExitInOrderWithTheirDetails) {
    GameObject& ground = Ground();
    ground.SetTag("Road");
    auto& groundLog = ground.AddComponent<ContactLog>();
    GameObject& ball = Ball("Ball", {0.0f, 1.5f, 0.0f});
    auto& ballLog = ball.AddComponent<ContactLog>();

    Ticks(50);
    // Gravity goes off before the ball is lifted clear, so it cannot fall back and add a second
    // landing to the three entries expected below.
    BodyOf(ball).SetUseGravity(false);
    BodyOf(ball).SetPosition({0.0f, 3.0f, 0.0f});
    Ticks(2);

    ASSERT_EQ(ballLog.Folded().size(), 3u);
    EXPECT_EQ(ballLog.Folded()[0], "CollisionEnter Ground");
    EXPECT_EQ(ballLog.Folded()[2], "CollisionExit Ground");
    EXPECT_EQ(groundLog.Folded().front(), "CollisionEnter Ball");
    EXPECT_EQ(groundLog.Folded().back(), "CollisionExit Ball");

    const Collision& landing = ballLog.Collisions.front();
    EXPECT_EQ(landing.GameObject->Tag(), "Road");
    // The ground has a collider but no body, so this pointer is null and a hook has to check it
    // before use.
    EXPECT_EQ(landing.Rigidbody, nullptr);
    ASSERT_GE(landing.ContactCount, 1);
    EXPECT_NEAR(landing.Contacts[0].Normal.y, 1.0f, 1e-3f); // away from the ground, towards the ball
    EXPECT_NEAR(landing.Contacts[0].Point.y, 0.0f, 0.05f);
    EXPECT_EQ(landing.Contacts[0].ThisCollider, ball.GetComponent<Collider>());
    // The other side's velocity minus the receiver's: a fall of 1 unit ends at about 4.4
    // downwards, which gives about +4.4 here.
    EXPECT_GT(landing.RelativeVelocity.y, 3.0f); // the ground comes up at the falling ball
    EXPECT_GT(landing.Impulse.y, 0.0f);

    // The same landing from the other side: the body is now the ball's, and the normal and impulse
    // change sign.
    const Collision& felt = groundLog.Collisions.front();
    EXPECT_EQ(felt.Rigidbody, &BodyOf(ball));
    EXPECT_NEAR(felt.Contacts[0].Normal.y, -1.0f, 1e-3f);
    EXPECT_LT(felt.Impulse.y, 0.0f);
    EXPECT_EQ(ballLog.Collisions.back().ContactCount, 0); // an exit has no contacts
}

TEST_F(PhysicsTest, HooksReachTheColliderObjectAndItsBodysObject) {
    Ground();
    GameObject& car = Create("Car");
    car.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& carLog = car.AddComponent<ContactLog>();
    GameObject& wheel = Create("Wheel", &car);
    wheel.AddComponent<SphereCollider>();
    auto& wheelLog = wheel.AddComponent<ContactLog>();
    // The body sits on the parent while the only collider is on the child. Both objects hear of
    // each contact, hence the equal counts below.
    car.AddComponent<Rigidbody>();

    Ticks(40);
    EXPECT_EQ(carLog.Folded().front(), "CollisionEnter Ground");
    EXPECT_EQ(wheelLog.Folded().front(), "CollisionEnter Ground");
    EXPECT_EQ(carLog.Events.size(), wheelLog.Events.size());
}

TEST_F(PhysicsTest, AHookMayDestroyTheOtherObjectMidDelivery) {
    GameObject& ground = Ground();
    ground.AddComponent<Crusher>();
    auto& groundLog = ground.AddComponent<ContactLog>(); // after the crusher: must not see a dead object
    // Both balls fall from the same height and so land together. Destroying the first must not
    // disturb the delivery still due for the second, nor reach the logs of balls that are already
    // gone.
    Ball("First", {0.0f, 1.0f, 0.0f}).AddComponent<ContactLog>();
    Ball("Second", {2.0f, 1.0f, 0.0f}).AddComponent<ContactLog>();

    Ticks(40);
    EXPECT_EQ(TheWorld->Find("First"), nullptr);
    EXPECT_EQ(TheWorld->Find("Second"), nullptr);
    EXPECT_TRUE(groundLog.Events.empty());
    Ball("Third", {4.0f, 1.0f, 0.0f});
    Ticks(40); // later steps run on without the dead pairs, and crush the next one
    EXPECT_EQ(TheWorld->Find("Third"), nullptr);
}

TEST_F(PhysicsTest, AHookMayDeactivateItsOwnObjectMidDelivery) {
    Ground();
    GameObject& ball = Ball("Ball", {0.0f, 1.0f, 0.0f});
    ball.AddComponent<Sleeper>();
    auto& log = ball.AddComponent<ContactLog>(); // after the sleeper: its object is off by then

    Ticks(40);
    EXPECT_FALSE(ball.ActiveSelf());
    EXPECT_TRUE(log.Events.empty());
    const Vector3 stoppedAt = ball.GetTransform().Position();
    Ticks(10);
    EXPECT_EQ(ball.GetTransform().Position(), stoppedAt); // out of the simulation

    // Left enabled, the sleeper would switch the ball off again at the next landing. The log has
    // been empty so far, so its first entry must come from the new contact.
    ball.GetComponent<Sleeper>()->SetEnabled(false);
    ball.SetActive(true);
    Ticks(10);
    EXPECT_EQ(log.Folded().front(), "CollisionEnter Ground");
}

TEST_F(PhysicsTest, AThrowingHookIsLoggedAndTheOthersStillRun) {
    Ground();
    GameObject& ball = Ball("Ball", {0.0f, 1.0f, 0.0f});
    ball.AddComponent<Thrower>();
    auto& log = ball.AddComponent<ContactLog>();
    Ticks(40);
    EXPECT_EQ(log.Folded().front(), "CollisionEnter Ground");
    EXPECT_TRUE(Logged.ContainsError("Ball (Thrower): OnCollisionEnter failed: bad landing"));
}

TEST_F(PhysicsTest, KinematicTriggersSeeStaticCollidersButKinematicSolidsDoNot) {
    StaticBox("Rock", {0.0f, 0.0f, 0.0f}, {1, 1, 1});
    StaticBox("Boulder", {3.0f, 0.0f, 0.0f}, {1, 1, 1});
    GameObject& missile = Ball("Missile", {0.0f, 0.0f, -2.0f}, 0.25f);
    missile.GetComponent<Collider>()->SetIsTrigger(true);
    BodyOf(missile).SetIsKinematic(true);
    auto& missileLog = missile.AddComponent<ContactLog>();
    GameObject& block = Crate("Block", {3.0f, 0.0f, -2.0f}, {0.5f, 0.5f, 0.5f});
    BodyOf(block).SetIsKinematic(true);
    auto& blockLog = block.AddComponent<ContactLog>();

    for (int i = 0; i < 100; ++i) {
        // Moves 0.04 per tick from z = -2 to 1.96. The missile touches the rock while its centre
        // is within 0.75 of it (0.5 + 0.25), so the path covers the way in and the way out.
        const Vector3 at{0.0f, 0.0f, -2.0f + 0.04f * static_cast<float>(i)};
        BodyOf(missile).MovePosition(at);
        BodyOf(block).MovePosition(at + Vector3(3.0f, 0.0f, 0.0f));
        Ticks(1);
    }
    EXPECT_EQ(missileLog.Folded().front(), "TriggerEnter Rock");
    EXPECT_EQ(missileLog.Folded().back(), "TriggerExit Rock");
    EXPECT_TRUE(blockLog.Events.empty());
    EXPECT_NEAR(block.GetTransform().Position().z, 1.96f, 1e-4f); // it went right through the boulder
}

namespace {

// Contact hooks declared at different depths: deliveries skip only the hooks no class overrides.
class StayCounter : public Component {
public:
    std::string_view TypeName() const override { return "StayCounter"; }
    void OnTriggerStay(Collider&) override { ++Stays; }
    int Stays = 0;
};

class EnterBelowStay : public StayCounter {
public:
    void OnTriggerEnter(Collider&) override { ++Enters; }
    int Enters = 0;
};

class NoContacts : public Component {};

} // namespace

TEST(ContactHooks, AClassSkipsOnlyTheContactHooksNoClassOnItsWayOverrides) {
    // A set bit means that the hook is not overridden and may be skipped. Each expected value
    // therefore starts from all six bits and clears those of the hooks that the class, or a base
    // between it and Component, overrides.
    constexpr std::uint8_t kAll = Component::kCollisionEnterUnused | Component::kCollisionStayUnused |
                                  Component::kCollisionExitUnused | Component::kTriggerEnterUnused |
                                  Component::kTriggerStayUnused | Component::kTriggerExitUnused;
    EXPECT_EQ(Component::UnusedContactHooksOf<NoContacts>(), kAll);
    EXPECT_EQ(Component::UnusedContactHooksOf<StayCounter>(), kAll & ~Component::kTriggerStayUnused);
    EXPECT_EQ(Component::UnusedContactHooksOf<EnterBelowStay>(),
              kAll & ~(Component::kTriggerStayUnused | Component::kTriggerEnterUnused));
    EXPECT_EQ(Component::UnusedContactHooksOf<Crusher>(), kAll & ~Component::kCollisionEnterUnused);
}

TEST_F(PhysicsTest, ContactHooksOverriddenAnywhereOnTheWayRunBesideComponentsThatHaveNone) {
    GameObject& zone = StaticBox("Zone", {0.0f, 0.0f, 0.0f}, {2, 2, 2});
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    zone.AddComponent<NoContacts>();
    auto& inherited = zone.AddComponent<EnterBelowStay>();
    // This overload takes a finished component instead of building one from a type argument, so
    // the skip flags cannot come from StayCounter. Were they wrongly set, Stays would remain 0.
    auto& unknown = static_cast<StayCounter&>(zone.AddComponent(std::make_unique<StayCounter>()));
    // Placed in the middle of the zone, so the enter needs no travel and the five ticks leave room
    // for at least three stays.
    GameObject& ball = Ball("Ball", {0.0f, 0.0f, 0.0f}, 0.5f);
    BodyOf(ball).SetUseGravity(false);
    Ticks(5);
    EXPECT_EQ(inherited.Enters, 1);
    EXPECT_GE(inherited.Stays, 3);
    EXPECT_EQ(unknown.Stays, inherited.Stays); // a type the world does not know gets every hook
}
