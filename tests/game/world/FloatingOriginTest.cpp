/*
 * Checks that the scene is moved back towards the origin once a reference object gets too far
 * away, and that whatever is held in world space moves with it. The fixture creates the reference,
 * the component under test and a log hooked to the world's shift announcements. The threshold
 * tests place the reference and let a frame decide, while the tests of scenes, particles, trails
 * and lines mostly call Shift directly with a chosen offset. For the latter, a snapshot of the
 * points is taken before and after the shift and the two are compared.
 */
#include "game/world/WorldTestWorld.h"

#include "game/world/FloatingOrigin.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace game;
using engine::Vector3;

namespace {

// Notes each shift the world announces.
struct ShiftLog {
    std::vector<Vector3> Offsets;
    void OnShift(Vector3 offset) { Offsets.push_back(offset); }
};

class FloatingOriginTest : public WorldTestWorld {
protected:
    FloatingOriginTest()
        : Reference(Create("Reference")), Origin(Create("Origin").AddComponent<FloatingOrigin>()) {
        Origin.ReferenceObject = &Reference.GetTransform();
        // The world keeps a pointer to Log, which is already constructed when this body runs. The
        // destructor has to remove the same pair before Log is destroyed.
        TheWorld->AddOriginShiftHandler({&Log, &ShiftLog::OnShift});
    }
    ~FloatingOriginTest() override { TheWorld->RemoveOriginShiftHandler({&Log, &ShiftLog::OnShift}); }

    engine::GameObject& Reference;
    FloatingOrigin& Origin;
    ShiftLog Log;
};

struct ThresholdCase {
    const char* Name;
    bool TwoD;
    Vector3 At;
    bool Shifts;
    Vector3 LandsAt; // the reference after the frame
};

class ShiftThreshold : public FloatingOriginTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ShiftThreshold, TheSceneMovesBackOnlyPastTheThreshold) {
    const ThresholdCase& c = GetParam();
    Origin.Use2DDistance = c.TwoD;
    Reference.GetTransform().SetPosition(c.At);
    Frames(1);
    EXPECT_EQ(Log.Offsets.empty(), !c.Shifts);
    EXPECT_EQ(Reference.GetTransform().Position(), c.LandsAt);
    // Magnitude is the full distance before the shift, height included, even when the flat
    // distance decides: "FlatHighAbove" expects 90000 here although nothing moves.
    EXPECT_FLOAT_EQ(Origin.Magnitude, glm::length(c.At));
    if (c.Shifts) {
        // The announced offset is what was subtracted from the scene. In "FlatKeepsHeight" it is
        // (3000, 0, 4001), so the height of 40 stays out of it.
        EXPECT_EQ(Log.Offsets, std::vector<Vector3>{c.At - c.LandsAt});
    }
}

// The limit is 5000 and has to be exceeded: 3000 and 4000 make exactly 5000 and stay, while 3000
// and 4001 make about 5000.8 and shift. In flat mode height does not count, so 90000 straight up
// stays put, whereas in spatial mode 5000.5 up is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftThreshold,
    ::testing::Values(ThresholdCase{"FlatJustPast", true, {3000, 0, 4001}, true, {0, 0, 0}},
                      ThresholdCase{"FlatExactlyAt", true, {3000, 0, 4000}, false, {3000, 0, 4000}},
                      ThresholdCase{"FlatKeepsHeight", true, {3000, 40, 4001}, true, {0, 40, 0}},
                      ThresholdCase{"FlatHighAbove", true, {0, 90000, 0}, false, {0, 90000, 0}},
                      ThresholdCase{"SpatialHighAbove", false, {0, 5000.5f, 0}, true, {0, 0, 0}},
                      ThresholdCase{"SpatialExactlyAt", false, {0, 3000, 4000}, false, {0, 3000, 4000}}),
    [](const auto& test) { return std::string(test.param.Name); });

// Distance matters for the reference alone: with none set, an object 90000 units out triggers no
// shift.
TEST_F(FloatingOriginTest, WithoutAReferenceNothingMoves) {
    Origin.ReferenceObject.Reset();
    engine::GameObject& far = Create("Far");
    far.GetTransform().SetPosition({90000.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(far.GetTransform().Position(), Vector3(90000.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Log.Offsets.empty());
}

TEST_F(FloatingOriginTest, RootsOfEveryLoadedSceneMoveAndChildrenFollowThem) {
    engine::GameObject& parent = Create("Parent");
    parent.GetTransform().SetPosition({10.0f, 2.0f, 0.0f});
    engine::GameObject& child = Create("Child", &parent);
    child.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    const int persistent = TheWorld->ActiveScene();
    // Made active before "Other" is created, so that object belongs to the second scene while the
    // parent stays in the first.
    TheWorld->SetActiveScene(TheWorld->CreateScene("Second"));
    engine::GameObject& other = Create("Other");
    other.GetTransform().SetPosition({0.0f, 0.0f, 7.0f});

    Origin.Shift({100.0f, 0.0f, 0.0f});
    EXPECT_EQ(parent.GetTransform().Position(), Vector3(-90.0f, 2.0f, 0.0f));
    // The child's local position is unchanged, so it moved once, through its parent. Shifting it
    // as well would move it twice.
    EXPECT_EQ(child.GetTransform().LocalPosition(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(other.GetTransform().Position(), Vector3(-100.0f, 0.0f, 7.0f));

    Origin.UpdateAllScenes = false; // the active scene only
    Origin.Shift({100.0f, 0.0f, 0.0f});
    // Just the active scene moves this time: "Other" goes from -100 to -200, while the parent
    // stays at -90 from the first shift.
    EXPECT_EQ(other.GetTransform().Position(), Vector3(-200.0f, 0.0f, 7.0f));
    EXPECT_EQ(parent.GetTransform().Position(), Vector3(-90.0f, 2.0f, 0.0f));
    EXPECT_NE(TheWorld->ActiveScene(), persistent);
}

// World-space points move with the scene; points held in an object's own space ride on the object.
class WorldSpacePoints : public FloatingOriginTest {
protected:
    WorldSpacePoints() {
        engine::GameObject& emitter = Create("Emitter");
        emitter.GetTransform().SetPosition({100.0f, 1.0f, 0.0f});
        WorldSmoke = &emitter.AddComponent<engine::ParticleSystem>();
        // Without automatic play the system holds exactly the five particles emitted here, a count
        // the tests rely on.
        WorldSmoke->PlayOnAwake = false;
        WorldSmoke->Space = engine::SimulationSpace::World;
        WorldSmoke->Emit(5);
        LocalSmoke = &Create("Local", &emitter).AddComponent<engine::ParticleSystem>();
        LocalSmoke->PlayOnAwake = false;
        // Space is left at its default, which the tests take to be the object's own space, in
        // contrast to WorldSmoke.
        LocalSmoke->Emit(5);
        Trail = &Create("Skid").AddComponent<engine::TrailRenderer>();
        Trail->GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
        // Sampled by hand at two places and times, so the trail holds two known points without
        // running a frame.
        Trail->Sample(0.0);
        Trail->GetTransform().SetPosition({60.0f, 0.0f, 0.0f});
        Trail->Sample(0.1);
        WorldLine = &Create("Aim").AddComponent<engine::LineRenderer>();
        WorldLine->Positions = {{1.0f, 2.0f, 3.0f}, {400.0f, 0.0f, 0.0f}};
        LocalLine = &Create("Cable").AddComponent<engine::LineRenderer>();
        LocalLine->UseWorldSpace = false;
        LocalLine->Positions = {{1.0f, 2.0f, 3.0f}};
    }

    // Holds copies of the points, so a snapshot taken before a shift is not changed by it.
    struct Points {
        std::vector<Vector3> WorldSmoke, LocalSmoke, Trail, WorldLine, LocalLine;
    };
    Points Read() const {
        Points points;
        for (const auto& particle : WorldSmoke->Particles()) {
            points.WorldSmoke.push_back(particle.Position);
        }
        for (const auto& particle : LocalSmoke->Particles()) {
            points.LocalSmoke.push_back(particle.Position);
        }
        for (const auto& point : Trail->Points()) {
            points.Trail.push_back(point.Position);
        }
        points.WorldLine = WorldLine->Positions;
        points.LocalLine = LocalLine->Positions;
        return points;
    }
    // Takes the points by value, leaving the caller's snapshot intact for further comparisons.
    static std::vector<Vector3> Minus(std::vector<Vector3> points, Vector3 offset) {
        for (Vector3& point : points) {
            point -= offset;
        }
        return points;
    }

    engine::ParticleSystem* WorldSmoke = nullptr;
    engine::ParticleSystem* LocalSmoke = nullptr;
    engine::TrailRenderer* Trail = nullptr;
    engine::LineRenderer* WorldLine = nullptr;
    engine::LineRenderer* LocalLine = nullptr;
};

TEST_F(WorldSpacePoints, MoveWithTheSceneWhileLocalPointsStay) {
    const Points before = Read();
    // Guards against an empty pass: with no points, the comparisons below would hold whatever the
    // shift did.
    ASSERT_EQ(before.WorldSmoke.size(), 5u);
    ASSERT_EQ(before.Trail.size(), 2u);
    // These values are exact in binary floating point, which suits the exact comparisons below.
    const Vector3 offset{5000.25f, 0.0f, -12.5f};
    Origin.Shift(offset);
    const Points after = Read();
    EXPECT_EQ(after.WorldSmoke, Minus(before.WorldSmoke, offset));
    // These positions are relative to the emitter, which is itself moved, so changing them too
    // would shift the smoke twice.
    EXPECT_EQ(after.LocalSmoke, before.LocalSmoke);
    EXPECT_EQ(after.Trail, Minus(before.Trail, offset));
    EXPECT_EQ(after.WorldLine, Minus(before.WorldLine, offset));
    EXPECT_EQ(after.LocalLine, before.LocalLine);
}

TEST_F(WorldSpacePoints, StayWhereTheyAreWhenTheirKindIsLeftOut) {
    Origin.UpdateParticles = false;
    Origin.UpdateTrailRenderers = false;
    Origin.UpdateLineRenderers = false;
    const Points before = Read();
    Origin.Shift({300.0f, 0.0f, 0.0f});
    const Points after = Read();
    EXPECT_EQ(after.WorldSmoke, before.WorldSmoke);
    EXPECT_EQ(after.Trail, before.Trail);
    EXPECT_EQ(after.WorldLine, before.WorldLine);
}

// A world-space emitter that keeps playing spreads its next particles along the way it came; after a
// shift that way is the one it came in the new frame, not the jump back.
TEST_F(WorldSpacePoints, APlayingEmitterCarriesOnWhereItIsAfterAShift) {
    WorldSmoke->Clear();
    // A high rate with no speed and no radius puts new particles right on the emitter's path, so
    // their positions show where the system believes the emitter was.
    WorldSmoke->RateOverTime = 600.0f;
    WorldSmoke->StartSpeed = {0.0f, 0.0f};
    WorldSmoke->Radius = 0.0f;
    WorldSmoke->Play();
    Frames(2);
    Origin.Shift({5000.0f, 0.0f, 0.0f});
    // Drops the particles born before the shift, so that the check below sees just those of the
    // next frame.
    WorldSmoke->Clear();
    Frames(1);
    ASSERT_GT(WorldSmoke->ParticleCount(), 0);
    for (const auto& particle : WorldSmoke->Particles()) {
        // The emitter stood at x = 100, so it is now at 100 - 5000 = -4900. Particles spread along
        // the jump would lie anywhere between -4900 and 100.
        EXPECT_NEAR(particle.Position.x, -4900.0f, 0.01f);
    }
}

} // namespace
