/*
 * Tests when pursuers take, drop and regain their target as the player's health changes. The tests
 * place pursuers, let the world run for some frames or seconds, and report health through
 * Events::UpdateHealth. Zero health clears the target at once, while the driving inputs follow in
 * the next frame; a later positive value sets an empty target again if a player answers.
 */
#include "game/enemies/PursuerTestWorld.h"

#include "game/core/Events.h"
#include "game/vehicle/ArcadeAiVehicleController.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

namespace {

class ChaseControllerTest : public PursuerTestWorld {
protected:
    static float Speed(const TestPursuer& pursuer) { return glm::length(pursuer.Driver->rb->Velocity()); }
};

TEST_F(ChaseControllerTest, PursuersStopTheMomentThePlayerIsWreckedAndResumeAfterAContinue) {
    engine::GameObject& player = Create("Player");
    player.GetTransform().SetPosition({0.0f, 0.5f, 200.0f});
    AnswerPlayer(&player);
    TestPursuer a = Place({-5.0f, 0.0f, 0.0f});
    TestPursuer b = Place({5.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(a.Driver->target.Get(), &player.GetTransform()) << "chasing from the first frame";
    Seconds(2.0);
    const float chasing = Speed(a);
    // The slowdown checks below subtract 5 from this speed, so they mean something only if the
    // pursuers were really moving.
    ASSERT_GT(chasing, 15.0f);

    game::Events::UpdateHealth(0.0f);
    // Checked before another frame runs, so the target must be dropped inside the health event
    // itself.
    for (const TestPursuer* p : {&a, &b}) {
        EXPECT_FALSE(p->Driver->target) << "at once";
    }
    Frames(1);
    for (const TestPursuer* p : {&a, &b}) {
        EXPECT_EQ(p->Driver->SpeedAI, 0.0f);
        EXPECT_EQ(p->Driver->brakeAI, 1.0f);
    }
    Seconds(2.0);
    EXPECT_EQ(a.Driver->rb->Constraints(), engine::RigidbodyConstraints::FreezeRotationX)
        << "the ball locked";
    EXPECT_LT(Speed(a), chasing - 5.0f) << "sliding to a stop";
    EXPECT_LT(Speed(b), chasing - 5.0f);

    game::Events::UpdateHealth(100.0f);
    EXPECT_EQ(a.Driver->target.Get(), &player.GetTransform());
    EXPECT_EQ(b.Driver->target.Get(), &player.GetTransform());
    Seconds(1.5);
    EXPECT_GT(Speed(a), 10.0f) << "back on the chase";
}

TEST_F(ChaseControllerTest, HealthUpdatesThatChangeNothingKeepTheTarget) {
    engine::GameObject& player = Create("Player");
    AnswerPlayer(&player);
    TestPursuer pursuer = Place({0.0f, 0.0f, 0.0f});
    Frames(1);
    game::Events::UpdateHealth(40.0f);
    EXPECT_EQ(pursuer.Driver->target.Get(), &player.GetTransform());

    engine::GameObject& elsewhere = Create("Decoy");
    // The player still answers, so a controller that looked it up again on each update would
    // overwrite this target. A positive update may fill just an empty one.
    pursuer.Driver->target = &elsewhere.GetTransform();
    game::Events::UpdateHealth(30.0f);
    EXPECT_EQ(pursuer.Driver->target.Get(), &elsewhere.GetTransform()) << "a target is never replaced";
}

TEST_F(ChaseControllerTest, WithNoPlayerAnsweringThereIsNothingToChase) {
    TestPursuer pursuer = Place({0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(pursuer.Driver->target);
    // Positive health prompts another look for a player, but none answers. The target stays empty
    // and the driver keeps zero speed and full brake, as after a wreck.
    game::Events::UpdateHealth(100.0f);
    EXPECT_FALSE(pursuer.Driver->target);
    Frames(1);
    EXPECT_EQ(pursuer.Driver->SpeedAI, 0.0f);
    EXPECT_EQ(pursuer.Driver->brakeAI, 1.0f);
}

} // namespace
