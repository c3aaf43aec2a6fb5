/*
 * Runs particle systems in a headless world and reads back their live particles, play state and
 * bounds, and in a few tests what the renderer made of them. Most tests take a plain system from
 * AddSystem, change the settings under test and let simulated time pass with Frames or Seconds.
 * Expected counts follow from rate times time, with a tolerance of one for where a frame falls.
 * Tests that change timing settings call Stop and then Play, so that the run they measure starts
 * with those settings in place. Presets are checked last, both through a table and one by one.
 */
#include "RenderFixture.h"

#include "engine/render/ParticleSystem.h"

#include <glm/geometric.hpp>

using namespace engine;

namespace {

class ParticleSystemTest : public RenderFixture {
protected:
    // A plain system: 20 per second, each living 1 s, not moving.
    ParticleSystem& AddSystem(GameObject* parent = nullptr) {
        GameObject& object = Create("Effect", parent);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.RateOverTime = 20.0f;
        system.StartLifetime = {1.0f, 1.0f};
        system.StartSpeed = {0.0f, 0.0f};
        system.Radius = 0.0f;
        return system;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLife) {
    ParticleSystem& system = AddSystem();
    // 20 per second for 0.5 s gives 10, and none has reached its lifetime of 1 s yet.
    Seconds(0.5);
    EXPECT_NEAR(system.ParticleCount(), 10, 1);
    Seconds(1.0);
    EXPECT_NEAR(system.ParticleCount(), 20, 1); // steady state: rate times lifetime
    EXPECT_EQ(Render().Stats().Particles, system.ParticleCount());
    for (const Particle& particle : system.Particles()) {
        EXPECT_LT(particle.Age, particle.Lifetime);
    }
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsLiveParticlesFadeOut) {
    ParticleSystem& system = AddSystem();
    Seconds(0.5);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    const int live = system.ParticleCount();
    ASSERT_GT(live, 0);
    Frames(1);
    // The frame after Stop may take particles away but must not add one.
    EXPECT_LE(system.ParticleCount(), live);
    EXPECT_TRUE(system.IsAlive());
    // Longer than the 1 s lifetime, so even a particle born just before Stop is gone by the end.
    Seconds(1.1);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystemsUnlessToldNot) {
    ParticleSystem& parent = AddSystem();
    parent.PlayOnAwake = false;
    parent.Stop();
    ParticleSystem& child = AddSystem(&parent.GetGameObject());
    child.Stop();
    // The argument says whether child systems are included. Left out, as in the next call, it
    // means that they are.
    parent.Play(false);
    EXPECT_TRUE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    parent.Stop(false);
    EXPECT_TRUE(child.IsPlaying());
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
    Seconds(0.5);
    parent.Clear();
    EXPECT_EQ(child.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesRideAlong) {
    ParticleSystem& world = AddSystem();
    world.Space = SimulationSpace::World;
    ParticleSystem& local = AddSystem();
    // Frames run at 60 per second, so this is 0.1 s, time for about two particles at 20 per
    // second.
    Frames(6);
    for (ParticleSystem* system : {&world, &local}) {
        // Stopped before the move, so that nothing is emitted at the new place. A single late
        // particle at x = 100 would fail the check on the world-space system.
        system->Stop();
        system->GetTransform().SetPosition({100, 0, 0});
    }
    Frames(1);
    ASSERT_GT(world.ParticleCount(), 0);
    for (const Particle& particle : world.Particles()) {
        EXPECT_LT(particle.Position.x, 1.0f); // where they were emitted
    }
    EXPECT_GT(local.WorldBounds().Center.x, 99.0f); // drawn around the emitter's new place
    EXPECT_LT(world.WorldBounds().Center.x, 1.0f);
}

TEST_F(ParticleSystemTest, ParticlesMoveByVelocityGravityAndDrag) {
    ParticleSystem& system = AddSystem();
    // With no emission the particle set below stays the only one, so index 0 is known to be it.
    system.RateOverTime = 0.0f;
    system.Gravity = 1.0f;
    Particle particle;
    particle.Velocity = {2, 0, 0};
    particle.Lifetime = 10.0f;
    system.SetParticles(std::vector<Particle>{particle});
    Seconds(1.0);
    ASSERT_EQ(system.ParticleCount(), 1);
    const Particle& moved = system.Particles()[0];
    // After 1 s: x = 2 * 1 = 2, vertical speed = -9.81 * 1, and height about -9.81 / 2 = -4.9. The
    // looser limit of -4 leaves room for the error of moving in frame-sized steps.
    EXPECT_NEAR(moved.Position.x, 2.0f, 0.05f);
    EXPECT_NEAR(moved.Velocity.y, -9.81f, 0.05f);
    EXPECT_LT(moved.Position.y, -4.0f);
}

TEST_F(ParticleSystemTest, LiveParticlesCanBeReadChangedAndWrittenBack) {
    ParticleSystem& system = AddSystem();
    system.Space = SimulationSpace::World;
    Seconds(0.5);
    std::vector<Particle> particles;
    system.GetParticles(particles);
    ASSERT_FALSE(particles.empty());
    for (Particle& particle : particles) {
        particle.Position.x -= 5000.0f; // as a shift of the world's origin does
    }
    // One fewer is written back than was read, which shows that SetParticles replaces the list
    // instead of merging into it.
    particles.pop_back();
    system.SetParticles(particles);
    EXPECT_EQ(system.ParticleCount(), static_cast<int>(particles.size()));
    // No frame runs after the write, so both the particles and the bounds must reflect it at once.
    EXPECT_NEAR(system.Particles()[0].Position.x, -5000.0f, 1.0f);
    EXPECT_LT(system.WorldBounds().Max().x, -4990.0f);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycle) {
    ParticleSystem& system = AddSystem();
    system.RateOverTime = 0.0f;
    system.Looping = true;
    system.Duration = 1.0f;
    // Much shorter than the 1 s cycle, so one burst has died out before the next. Births and
    // deaths in the same frame would partly cancel in the count below.
    system.StartLifetime = {0.2f, 0.2f};
    system.Bursts = {{0.5f, 7}};
    system.Stop();
    system.Play();
    int seen = 0;
    int previous = 0;
    for (int frame = 0; frame < 150; ++frame) { // 2.5 cycles
        Frames(1);
        // Only rises are added up. The count goes 0, 7, 0, 7, 0, so the falls are skipped and the
        // sum is 7 + 7 = 14.
        if (system.ParticleCount() > previous) {
            seen += system.ParticleCount() - previous;
        }
        previous = system.ParticleCount();
    }
    EXPECT_EQ(seen, 14); // the bursts at 0.5 s and 1.5 s; the one at 2.5 s is not due yet
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDuration) {
    ParticleSystem& system = AddSystem();
    system.Looping = false;
    system.Duration = 0.5f;
    system.Stop();
    system.Play();
    // Past the duration of 0.5 s but short of the 1 s lifetime: the system has stopped, yet the 20
    // * 0.5 = 10 particles it emitted are still there.
    Seconds(0.6);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_NEAR(system.ParticleCount(), 10, 1);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    ParticleSystem& system = AddSystem();
    system.MaxParticles = 5;
    // Emit works at once, without a frame. What does not fit under the cap is dropped.
    system.Emit(50);
    EXPECT_EQ(system.ParticleCount(), 5);
}

// Particle lists never grow mid-chase: once the first particle is out, there is room for MaxParticles.
TEST_F(ParticleSystemTest, FillingUpToMaxParticlesKeepsTheListWhereItIs) {
    ParticleSystem& system = AddSystem();
    system.MaxParticles = 150;
    system.Emit(1);
    // The address of the first element changes if the vector reallocates, so comparing it at the
    // end detects any growth that moved the list.
    const Particle* storage = system.Particles().data();
    // 201 particles are asked for in all. The 51 beyond the cap must be turned away without
    // touching the storage either.
    for (int i = 0; i < 200; ++i) {
        system.Emit(1);
    }
    EXPECT_EQ(system.ParticleCount(), 150);
    EXPECT_EQ(system.Particles().data(), storage);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLife) {
    ParticleSystem& system = AddSystem();
    system.EndTint = {1, 0, 1, 0};
    system.EndSizeScale = 3.0f;
    Particle particle;
    particle.StartColor = {1, 1, 1, 1};
    particle.StartSize = 2.0f;
    particle.Lifetime = 2.0f;
    // Halfway through its life, so the end values count for half: green and alpha go from 1
    // towards 0 and stand at 0.5, and the size scale goes from 1 towards 3 and stands at 2, giving
    // 2 * 2 = 4.
    particle.Age = 1.0f;
    EXPECT_NEAR(system.ColorOf(particle).g, 0.5f, 1e-5f);
    EXPECT_NEAR(system.ColorOf(particle).a, 0.5f, 1e-5f);
    EXPECT_NEAR(system.SizeOf(particle), 4.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndReactivatingPlaysAgain) {
    ParticleSystem& system = AddSystem();
    Seconds(0.3);
    system.GetGameObject().SetActive(false);
    // The particles must go with the deactivation itself, as no frame runs in between.
    EXPECT_EQ(system.ParticleCount(), 0);
    system.GetGameObject().SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesOnScreenBecomeBillboardsSortedFarToNear) {
    AddCamera();
    ParticleSystem& near = AddSystem();
    near.GetTransform().SetPosition({0, 0, 5});
    ParticleSystem& far = AddSystem();
    far.GetTransform().SetPosition({0, 0, 30});
    ParticleSystem& behind = AddSystem();
    behind.GetTransform().SetPosition({0, 0, -30});
    Frames(3);
    const auto& quads = Drawn().Billboards;
    // Six vertices, two triangles, for each particle. The system behind the camera adds none, so
    // the total leaves it out.
    ASSERT_EQ(quads.size(), size_t(near.ParticleCount() + far.ParticleCount()) * 6);
    // Sorting runs across systems: the quads at z = 30 come first and those at z = 5 last,
    // although the near system was created first.
    EXPECT_GT(quads.front().Position.z, 20.0f);
    EXPECT_LT(quads.back().Position.z, 10.0f);
}

struct PresetCase {
    ParticlePreset Preset;
    bool Looping;
    bool Additive;
};

// Combines the fixture's world and helpers with a test parameter. TestWithParam cannot be used
// here because it would bring in a second Test base.
class ParticlePresetTest : public ParticleSystemTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(ParticlePresetTest, PresetGivesAWorkingEffect) {
    const PresetCase& c = GetParam();
    GameObject& object = Create("Effect");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.ApplyPreset(c.Preset);
    // ApplyPreset comes first, so the restarted run uses the preset's timing. That matters for the
    // explosion, which does not loop.
    system.Stop();
    system.Play();
    Seconds(0.3);
    EXPECT_EQ(system.Preset, c.Preset);
    EXPECT_EQ(system.Looping, c.Looping);
    EXPECT_EQ(system.Additive, c.Additive);
    EXPECT_GT(system.ParticleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Presets, ParticlePresetTest,
                         ::testing::Values(PresetCase{ParticlePreset::Dust, true, false},
                                           PresetCase{ParticlePreset::SmokeLight, true, false},
                                           PresetCase{ParticlePreset::SmokeMedium, true, false},
                                           PresetCase{ParticlePreset::SmokeHeavy, true, false},
                                           PresetCase{ParticlePreset::Fire, true, true},
                                           PresetCase{ParticlePreset::Explosion, false, true}));

TEST_F(ParticleSystemTest, SmokeStagesThickenAndDarken) {
    std::vector<ParticlePreset> stages = {ParticlePreset::SmokeLight, ParticlePreset::SmokeMedium,
                                          ParticlePreset::SmokeHeavy};
    // Brighter than a colour channel of 1 and slower than any emitting rate, so the first stage
    // passes both comparisons and sets the real marks for the next.
    float lastBrightness = 2.0f;
    float lastRate = 0.0f;
    for (ParticlePreset stage : stages) {
        ParticleSystem& system = AddSystem();
        // Overwrites the rate of 20 that AddSystem gave. Otherwise the stages would all have the
        // same rate and the comparison would fail.
        system.ApplyPreset(stage);
        EXPECT_LT(system.StartColor.r, lastBrightness);
        EXPECT_GT(system.RateOverTime, lastRate);
        lastBrightness = system.StartColor.r;
        lastRate = system.RateOverTime;
    }
}

TEST_F(ParticleSystemTest, MuzzleFlashIsAShortBurstAlongTheBarrel) {
    ParticleSystem& system = AddSystem();
    system.ApplyPreset(ParticlePreset::MuzzleFlash);
    // The turn shows that velocities are kept in the emitter's own space: they still point along
    // +z although the barrel points along +x in the world.
    system.GetTransform().SetEulerAngles({0, 90, 0}); // barrel along +x
    system.Stop();
    system.Play();
    Frames(1);
    ASSERT_GT(system.ParticleCount(), 0);
    for (const Particle& particle : system.Particles()) {
        EXPECT_GT(particle.Velocity.z, 0.0f); // local space: along the barrel's own +z
    }
    Seconds(0.5);
    EXPECT_FALSE(system.IsAlive());
}

} // namespace
