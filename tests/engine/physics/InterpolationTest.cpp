/*
 * Checks that interpolated bodies are drawn smoothly between physics steps while the simulation
 * itself stays untouched. The tests run whole frames, often at a low time scale so that many
 * frames fall between two steps, and record the transform in the render phase beside the body's
 * own position. From LateUpdate through rendering the transform holds the drawn pose; in Update
 * and after the frame it holds the simulated one. Once components act at a chosen point of a
 * frame, to teleport or remove a body while it is being drawn. The remaining tests compare runs
 * with and without interpolation, and shift the scene between frames.
 */
#include "PhysicsFixture.h"

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CapsuleCollider.h"

#include <cstring>
#include <functional>

using namespace engine;

namespace {

// What the renderer reads of an object in one frame, beside where the simulation has it.
struct Shown {
    Vector3 Position{0.0f};
    Quaternion Rotation = kIdentityRotation;
    // The body's own position, read at the same moment. The gap to Position is how far the picture
    // trails the simulation.
    Vector3 Simulated{0.0f};
};

// Once armed, runs an action on its target in the first hook of the chosen kind.
class Once : public Component {
public:
    std::string_view TypeName() const override { return "Once"; }
    enum class When { FixedUpdate, Update, LateUpdate };
    When At = When::Update;
    std::function<void(GameObject&)> Action;
    GameObject* Target = nullptr;
    bool Armed = false;

    void FixedUpdate() override { Run(When::FixedUpdate); }
    void Update() override { Run(When::Update); }
    void LateUpdate() override { Run(When::LateUpdate); }

private:
    void Run(When when) {
        if (Armed && when == At) {
            // Cleared before the action runs, so the action happens once even when a frame holds
            // several fixed steps or the action throws.
            Armed = false;
            Action(*Target);
        }
    }
};

class InterpolationTest : public PhysicsTest {
protected:
    static constexpr float kSpeed = 3.0f;

    // Acts on `target` from an object of its own, so that the action may remove the target.
    Once& Director(GameObject& target, Once::When at, std::function<void(GameObject&)> action) {
        Once& once = Create("Director").AddComponent<Once>();
        once.Target = &target;
        once.At = at;
        once.Action = std::move(action);
        // Handed back unarmed, so the caller can first run the frames that bring the scene to the
        // wanted moment.
        return once;
    }
    // A ball gliding along x and spinning about y, with nothing to touch and no gravity.
    GameObject& Glider(float z = 0.0f) {
        // The z position gives a second glider a lane of its own, so that the two never touch.
        GameObject& ball = Ball("Glider", {0.0f, 0.0f, z});
        Rigidbody& body = BodyOf(ball);
        body.SetUseGravity(false);
        // With no drag the spin stays constant, and each frame can be expected to show some
        // rotation.
        body.SetAngularDrag(0.0f);
        body.SetVelocity({kSpeed, 0.0f, 0.0f});
        body.SetAngularVelocity({0.0f, 2.0f, 0.0f});
        return ball;
    }
    void SetTimeScale(float scale) { TheWorld->GetClock().TimeScale = scale; }
    // `count` frames of 1/60 s, noting what the renderer sees of `object` in each.
    std::vector<Shown> Watch(GameObject& object, int count) {
        ShownRecorder recorder{object.GetTransform(), BodyOf(object), {}};
        // The handler points at a local object, so it has to be removed again before this function
        // returns.
        TheWorld->AddFrameHandler(FramePhase::Render, {&recorder, &ShownRecorder::Record});
        Frames(count);
        TheWorld->RemoveFrameHandler(FramePhase::Render, {&recorder, &ShownRecorder::Record});
        return recorder.Frames;
    }

private:
    // What the renderer sees of one body, frame by frame.
    struct ShownRecorder {
        const Transform& Drawn;
        Rigidbody& Body;
        std::vector<Shown> Frames;
        void Record() { Frames.push_back({Drawn.Position(), Drawn.Rotation(), Body.Position()}); }
    };
};

// Where one body is drawn, shifted back by the origin's offset, against another.
struct ShownRecorderPair {
    const Transform& Moved;
    const Transform& Twin;
    Vector3 Offset{0.0f};
    std::vector<Vector3> Gaps;
    // With the offset added back the two bodies can be compared directly, and a jump in one shows
    // up as a change in the gap.
    void Record() { Gaps.push_back(Moved.Position() + Offset - Twin.Position()); }
};

} // namespace

class InterpolationAtTimeScale : public InterpolationTest, public ::testing::WithParamInterface<float> {};

TEST_P(InterpolationAtTimeScale, ABodyIsDrawnMovingEveryFrameAtItsSimulatedPace) {
    const float scale = GetParam();
    SetTimeScale(scale);
    GameObject& glider = Glider();
    // At scale 0.37 a frame advances about 0.0062 s, so a step of 0.02 s takes 3.24 frames and
    // four are run. Before the first step there are no two poses to draw between.
    Frames(static_cast<int>(kStep / (scale * kFrame)) + 1); // past the first step
    const std::vector<Shown> shown = Watch(glider, 48);
    // At scale 0.1 this is 3 * 0.1 / 60 = 0.005 units a frame, although the body itself moves 0.06
    // at a time, once per step.
    const float perFrame = kSpeed * scale * kFrame;
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i].Position.x - shown[i - 1].Position.x, perFrame, 1e-4f) << "frame " << i;
        EXPECT_GT(Angle(shown[i].Rotation, shown[i - 1].Rotation), 0.0f) << "frame " << i;
        // Between the last two steps: never ahead of the simulation, never a whole step behind it.
        EXPECT_LE(shown[i].Position.x, shown[i].Simulated.x + 1e-5f) << "frame " << i;
        EXPECT_GT(shown[i].Position.x, shown[i].Simulated.x - kSpeed * kStep) << "frame " << i;
    }
    // Outside the drawn part of the frame the transform holds the simulated pose.
    EXPECT_NEAR(glider.GetTransform().Position().x, BodyOf(glider).Position().x, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Scales, InterpolationAtTimeScale, ::testing::Values(0.1f, 0.37f, 1.0f));

TEST_F(InterpolationTest, ABodyWithoutInterpolationIsDrawnAtItsLastStep) {
    SetTimeScale(0.1f);
    GameObject& glider = Glider();
    BodyOf(glider).SetInterpolate(false);
    Frames(13);
    int moved = 0;
    const std::vector<Shown> shown = Watch(glider, 48);
    for (size_t i = 1; i < shown.size(); ++i) {
        moved += shown[i].Position.x != shown[i - 1].Position.x ? 1 : 0;
        EXPECT_NEAR(shown[i].Position.x, shown[i].Simulated.x, 1e-6f);
    }
    // At scale 0.1 a step comes every 12 frames, so 48 frames hold about four moves. Five leaves
    // room for where the window starts.
    EXPECT_LE(moved, 5);
}

namespace {

// Pushes its body from what its transform says, in FixedUpdate and in Update, so that any pose the
// simulation or game code sees differently makes the runs drift apart.
class TransformShover : public Component {
public:
    std::string_view TypeName() const override { return "TransformShover"; }
    void FixedUpdate() override {
        const Transform& transform = GetTransform();
        const Vector3 at = transform.Position();
        Rigidbody& body = *GetComponent<Rigidbody>();
        // Update's share is kept in a field until the next fixed step, which turns a wrong pose
        // seen in Update into a different force, and so into a different run.
        body.AddForce(m_fromUpdate + Vector3(-at.x * 3.0f, 0.0f, 5.0f - at.z));
        body.AddTorque(transform.Forward() * 0.5f + Vector3(0.0f, at.x, 0.0f));
    }
    void Update() override {
        const Vector3 up = GetTransform().Up();
        // Zero while the body is upright and growing as it tilts, so this force depends on the
        // rotation that Update sees.
        m_fromUpdate = Vector3(up.z, 0.0f, -up.x) * 4.0f;
    }

private:
    Vector3 m_fromUpdate{0.0f};
};

std::vector<float> SimulateMixedPile(bool interpolate, float timeScale) {
    World world;
    world.GetClock().TimeScale = timeScale;
    GameObject& floor = world.CreateGameObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({30.0f, 1.0f, 30.0f});
    GameObject& holder = world.CreateGameObject("Holder");
    holder.GetTransform().SetPosition({0.3f, 0.1f, -0.2f});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 9; ++i) {
        // Bodies with an odd index hang under an offset parent. Their world pose has to be turned
        // into a local one, where a drawn pose that was not put back exactly would leave rounding
        // behind.
        GameObject& object = world.CreateGameObject("Body", i % 2 ? &holder.GetTransform() : nullptr);
        object.GetTransform().SetPosition(
            {0.4f * static_cast<float>(i % 3), 1.0f + static_cast<float>(i), 0.2f});
        if (i % 3 == 0) {
            object.AddComponent<SphereCollider>();
        } else if (i % 3 == 1) {
            object.AddComponent<BoxCollider>();
        } else {
            object.AddComponent<CapsuleCollider>();
        }
        bodies.push_back(&object.AddComponent<Rigidbody>());
        object.AddComponent<TransformShover>();
    }
    // A body riding on another, and a trigger following one.
    GameObject& rider = world.CreateGameObject("Rider", &bodies[0]->GetTransform());
    rider.GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
    rider.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    bodies.push_back(&rider.AddComponent<Rigidbody>());
    // This one has a collider but no body of its own, so it moves purely through its parent's
    // transform.
    GameObject& sensor = world.CreateGameObject("Sensor", &bodies[1]->GetTransform());
    sensor.AddComponent<SphereCollider>().SetIsTrigger(true);
    for (Rigidbody* body : bodies) {
        body->SetInterpolate(interpolate);
    }
    std::vector<float> values;
    for (int frame = 0; frame < 300; ++frame) {
        world.Tick(HeadlessWorld::kFrame);
        for (Rigidbody* body : bodies) {
            const Transform& transform = body->GetTransform();
            const Vector3 p = body->Position();
            const Quaternion q = body->Rotation();
            const Vector3 v = body->Velocity();
            // The local pose is recorded beside the body's state, since a transform put back only
            // approximately could leave the body's own numbers unchanged. Together they make 17
            // floats: 3 + 4 + 3 for the body and 3 + 4 for the transform.
            const Vector3 lp = transform.LocalPosition();
            const Quaternion lq = transform.LocalRotation();
            values.insert(values.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, lp.x, lp.y, lp.z,
                                         lq.w, lq.x, lq.y, lq.z});
        }
    }
    return values;
}

} // namespace

class InterpolationLeavesTheSimulation : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(InterpolationLeavesTheSimulation, BitIdenticalWithAndWithoutIt) {
    const std::vector<float> plain = SimulateMixedPile(false, GetParam());
    const std::vector<float> drawn = SimulateMixedPile(true, GetParam());
    ASSERT_EQ(plain.size(), drawn.size());
    EXPECT_EQ(std::memcmp(plain.data(), drawn.data(), plain.size() * sizeof(float)), 0);
    // The pile did move: the bodies fell and were pushed about.
    const size_t perFrame = size_t{10} * 17;
    const size_t last = plain.size() - perFrame;
    float travelled = 0.0f;
    for (size_t body = 0; body < perFrame; body += 17) {
        const Vector3 first(plain[body], plain[body + 1], plain[body + 2]);
        travelled +=
            glm::length(Vector3(plain[last + body], plain[last + body + 1], plain[last + body + 2]) - first);
    }
    // At scale 0.1 the 300 frames are only half a simulated second, in which free fall covers
    // about 1.2 units. The bound therefore applies to the sum over all bodies.
    EXPECT_GT(travelled, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Scales, InterpolationLeavesTheSimulation, ::testing::Values(0.1f, 0.5f, 1.0f));

namespace {

// The name becomes part of the test's name, where GoogleTest accepts letters and digits but no
// spaces. A plain function pointer is enough because the lambdas capture nothing.
struct TeleportCase {
    const char* Name;
    Once::When At;
    void (*Teleport)(GameObject& object);
};

constexpr float kFar = 100.0f;

const TeleportCase kTeleports[] = {
    {"SetPositionInFixedUpdate", Once::When::FixedUpdate,
     [](GameObject& o) {
         o.GetComponent<Rigidbody>()->SetPosition({kFar, 0.0f, 0.0f});
     }},
    {"MovePositionInFixedUpdate", Once::When::FixedUpdate,
     [](GameObject& o) {
         o.GetComponent<Rigidbody>()->MovePosition({kFar, 0.0f, 0.0f});
     }},
    {"SetPositionInUpdate", Once::When::Update,
     [](GameObject& o) {
         o.GetComponent<Rigidbody>()->SetPosition({kFar, 0.0f, 0.0f});
     }},
    {"TransformInUpdate", Once::When::Update,
     [](GameObject& o) {
         // Writes the transform and not the body, so the body has to take the new place over from
         // it.
         o.GetTransform().SetPosition({kFar, 0.0f, 0.0f});
     }},
    {"SetPositionInLateUpdate", Once::When::LateUpdate,
     [](GameObject& o) {
         o.GetComponent<Rigidbody>()->SetPosition({kFar, 0.0f, 0.0f});
     }},
    {"TransformInLateUpdate", Once::When::LateUpdate,
     [](GameObject& o) {
         // By LateUpdate the transform already holds the drawn pose. A write at this point must
         // count as a real move and not be undone when the simulated pose is put back.
         o.GetTransform().SetPosition({kFar, 0.0f, 0.0f});
     }},
};

} // namespace

class InterpolationTeleport : public InterpolationTest, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(InterpolationTeleport, IsShownAtOnceAndNeverSmeared) {
    SetTimeScale(0.1f);
    GameObject& glider = Glider();
    Once& once = Director(glider, GetParam().At, GetParam().Teleport);
    Frames(30); // halfway between two steps
    once.Armed = true;
    const std::vector<Shown> shown = Watch(glider, 40);
    // Proves that the action ran; otherwise the checks below would pass on an ordinary glide.
    ASSERT_FALSE(once.Armed);
    for (size_t i = 0; i < shown.size(); ++i) {
        const float x = shown[i].Position.x;
        // At this scale the glider covers about 0.35 units in all 70 frames, so a position between
        // 1 and 100 can only be a blend of the old place and the new one.
        EXPECT_TRUE(x < 1.0f || x >= kFar) << "frame " << i << " drawn at " << x;
        if (shown[i].Simulated.x >= kFar) {
            EXPECT_GE(x, kFar) << "frame " << i << ": the simulation has it, so must the picture";
        }
    }
    // Drawing goes on from the new place.
    EXPECT_GT(shown.back().Position.x, kFar);
    EXPECT_GT(shown.back().Position.x, shown[shown.size() - 2].Position.x);
}

INSTANTIATE_TEST_SUITE_P(Ways, InterpolationTeleport, ::testing::ValuesIn(kTeleports),
                         [](const auto& tested) { return std::string(tested.param.Name); });

namespace {

struct RemovalCase {
    const char* Name;
    void (*Remove)(GameObject& object);
    // Whether the game object itself remains. Removing or disabling just the body leaves it in
    // place, and its pose can still be checked.
    bool Survives;
};

const RemovalCase kRemovals[] = {
    {"DestroyImmediate", [](GameObject& o) { o.GetWorld().DestroyImmediate(o); }, false},
    {"Destroy", [](GameObject& o) { o.GetWorld().Destroy(o); }, false},
    {"DestroyRigidbody", [](GameObject& o) { o.GetWorld().Destroy(*o.GetComponent<Rigidbody>()); }, true},
    {"DisableRigidbody", [](GameObject& o) { o.GetComponent<Rigidbody>()->SetEnabled(false); }, true},
    {"Deactivate", [](GameObject& o) { o.SetActive(false); }, true},
    {"RebuildWithNewMass", [](GameObject& o) { o.GetComponent<Rigidbody>()->SetMass(2.0f); }, true},
};

} // namespace

class InterpolationRemoval : public InterpolationTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(InterpolationRemoval, WhileDrawnLeavesTheObjectAtItsSimulatedPose) {
    SetTimeScale(0.1f);
    GameObject& glider = Glider();
    // Serves to ask whether the object still exists. The plain reference must not be used once it
    // has been destroyed.
    const Ref<GameObject> alive(&glider);
    Vector3 drawn{0.0f};
    Vector3 simulated{0.0f};
    Once& once = Director(glider, Once::When::LateUpdate, [&](GameObject& o) {
        // Both positions are read before the removal, because afterwards the body or the whole
        // object may be gone.
        drawn = o.GetTransform().Position();
        simulated = o.GetComponent<Rigidbody>()->Position();
        GetParam().Remove(o);
    });
    Frames(30);
    once.Armed = true;
    Frames(1);
    // At 12 frames a step, 31 frames are about 2.58 steps. The picture then trails by roughly 0.42
    // of a 0.06 step, or 0.025, enough to tell the two poses apart.
    ASSERT_GT(simulated.x - drawn.x, 0.01f) << "the object was drawn off its simulated pose";
    ASSERT_EQ(alive.Get() != nullptr, GetParam().Survives);
    if (GetParam().Survives) {
        EXPECT_NEAR(glider.GetTransform().Position().x, simulated.x, 1e-5f);
    }
    Frames(30);
    EXPECT_FALSE(Logged.ContainsError(""));
}

INSTANTIATE_TEST_SUITE_P(Ways, InterpolationRemoval, ::testing::ValuesIn(kRemovals),
                         [](const auto& tested) { return std::string(tested.param.Name); });

TEST_F(InterpolationTest, ADrawnPositionIsRefusedOutsideTheDrawnPartOfTheFrame) {
    GameObject& glider = Glider();
    Once& once = Director(glider, Once::When::Update, [](GameObject& o) {
        // Called from Update, before the drawn part of the frame begins. The call has to log an
        // error and leave the glider near the start, where one frame of gliding covers only 0.05.
        o.GetComponent<Rigidbody>()->SetDrawnPosition({5.0f, 0.0f, 0.0f});
    });
    once.Armed = true;
    Frames(1);
    EXPECT_TRUE(Logged.ContainsError("a drawn position can only be set"));
    EXPECT_LT(glider.GetTransform().Position().x, 1.0f);
}

class InterpolationAcrossAShift : public InterpolationTest, public ::testing::WithParamInterface<int> {};

// The scene moved back at the end of a frame, as a floating origin does: the moved body is drawn on its
// way exactly as its unmoved twin, offset and nothing more, whether or not the next frame has a physics
// tick (frames of 1/60 s over ticks of 1/50 s: the frame count before the shift decides).
TEST_P(InterpolationAcrossAShift, OffsetsTheDrawnBodyWithoutAJump) {
    GameObject& moved = Glider();
    GameObject& twin = Glider(5.0f);
    Frames(GetParam());
    const Vector3 offset{1000.25f, 0.0f, -300.5f};
    // Moves one body and leaves the twin as the reference. The notice follows the move, and
    // without it the shift could be mistaken for a teleport and break the drawn motion.
    moved.GetTransform().SetPosition(moved.GetTransform().Position() - offset);
    TheWorld->NotifyOriginShifted(offset);
    ShownRecorderPair recorder{moved.GetTransform(), twin.GetTransform(), offset, {}};
    TheWorld->AddFrameHandler(FramePhase::Render, {&recorder, &ShownRecorderPair::Record});
    Frames(6);
    TheWorld->RemoveFrameHandler(FramePhase::Render, {&recorder, &ShownRecorderPair::Record});
    ASSERT_EQ(recorder.Gaps.size(), 6u);
    for (const Vector3& gap : recorder.Gaps) {
        EXPECT_NEAR(gap.x, 0.0f, 1e-3f);
        // The twin's lane is at z = 5 and the moved body's at 0, so the gap is -5 once the offset
        // has been added back.
        EXPECT_NEAR(gap.z, -5.0f, 1e-3f);
    }
}

// Range leaves out its end, so this runs 10 to 15. Six frames of 1/60 s last as long as five ticks
// of 1/50 s, so six counts in a row cover each way a frame can fall between ticks.
INSTANTIATE_TEST_SUITE_P(FramesBefore, InterpolationAcrossAShift, ::testing::Range(10, 16));
