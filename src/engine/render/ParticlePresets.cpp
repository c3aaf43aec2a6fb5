/*
 * Turns a preset choice into concrete values for the fields of a particle system. Shared emitter
 * settings are written first, then the chosen case fills in its look and overrides whatever
 * differs, so the order of the two steps matters. Only configuration is written: live particles
 * and the playing state stay as they are, and later emission and simulation pick up the new
 * values.
 */
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// The presets fill this by position, so reordering or inserting a member silently shifts the
// numbers in each of them. The Vector2 members are ranges from x to y.
struct Look {
    Vector2 Lifetime, Speed, Size;
    Color Start, EndTint;
    float EndSizeScale, Rate, ConeAngle, Gravity, Drag;
};

void ApplyLook(ParticleSystem& system, const Look& look) {
    system.StartLifetime = look.Lifetime;
    system.StartSpeed = look.Speed;
    system.StartSize = look.Size;
    system.StartColor = look.Start;
    system.EndTint = look.EndTint;
    system.EndSizeScale = look.EndSizeScale;
    system.RateOverTime = look.Rate;
    system.ConeAngle = look.ConeAngle;
    system.Gravity = look.Gravity;
    system.Drag = look.Drag;
}

// White leaves the start colour's red, green and blue unchanged over a particle's life, while
// alpha 0 takes it to transparent.
constexpr Color kFadeOut{1.0f, 1.0f, 1.0f, 0.0f};

// Smoke rises and spreads; the three stages get darker, thicker and longer-lived as damage grows.
void Smoke(ParticleSystem& system, Color colour, float size, float rate, float lifetime) {
    // The ranges hang on the arguments: a lifetime of 2.0 gives 1.4 to 2.0 seconds, and a size of
    // 0.8 gives 0.48 to 0.8 units, which the end scale of 3 then triples. The negative gravity
    // makes smoke rise, gaining about 0.78 units per second each second before drag.
    ApplyLook(system, {{lifetime * 0.7f, lifetime},
                       {0.8f, 1.6f},
                       {size * 0.6f, size},
                       colour,
                       kFadeOut,
                       3.0f,
                       rate,
                       18.0f,
                       -0.08f,
                       0.6f});
}

} // namespace

void ParticleSystem::ApplyPreset(ParticlePreset preset) {
    Preset = preset;
    // Custom keeps the other fields as they are, so hand-set values survive choosing it.
    if (preset == ParticlePreset::Custom) {
        return;
    }
    // Common ground: a looping world-space emitter pointing up, drawn with alpha blending.
    PlayOnAwake = true;
    Looping = true;
    Duration = 5.0f;
    // Without this, bursts from an earlier preset would carry over into the looping ones, which
    // set none of their own.
    Bursts.clear();
    Shape = EmitShape::Cone;
    Direction = {0.0f, 1.0f, 0.0f};
    Radius = 0.2f;
    Space = SimulationSpace::World;
    MaxParticles = 150;
    Additive = false;
    switch (preset) {
    case ParticlePreset::Custom:
        break;
    case ParticlePreset::Dust:
        ApplyLook(*this, {{0.6f, 1.2f},
                          {0.4f, 1.4f},
                          {0.4f, 0.9f},
                          {0.78f, 0.7f, 0.56f, 0.5f},
                          kFadeOut,
                          2.4f,
                          25.0f,
                          60.0f,
                          -0.03f,
                          1.5f});
        break;
    case ParticlePreset::SmokeLight:
        Smoke(*this, {0.86f, 0.86f, 0.86f, 0.35f}, 0.5f, 8.0f, 1.6f);
        break;
    case ParticlePreset::SmokeMedium:
        Smoke(*this, {0.5f, 0.5f, 0.52f, 0.55f}, 0.8f, 14.0f, 2.0f);
        break;
    case ParticlePreset::SmokeHeavy:
        Smoke(*this, {0.15f, 0.14f, 0.14f, 0.75f}, 1.1f, 22.0f, 2.6f);
        break;
    case ParticlePreset::Fire:
        ApplyLook(*this, {{0.4f, 0.7f},
                          {1.5f, 2.5f},
                          {0.5f, 0.8f},
                          {1.0f, 0.55f, 0.15f, 0.9f},
                          {1.0f, 0.25f, 0.05f, 0.0f},
                          0.3f,
                          30.0f,
                          10.0f,
                          -0.3f,
                          0.0f});
        Additive = true;
        break;
    case ParticlePreset::Explosion:
        ApplyLook(*this, {{0.5f, 1.1f},
                          {4.0f, 9.0f},
                          {1.0f, 2.0f},
                          {1.0f, 0.62f, 0.22f, 1.0f},
                          {0.3f, 0.22f, 0.2f, 0.0f},
                          2.0f,
                          0.0f,
                          25.0f,
                          0.0f,
                          3.0f});
        // With a rate of 0, the 40 particles of the burst at time 0 are all there is. The cone
        // angle in the look has no effect, because the sphere shape ignores it.
        Looping = false;
        Duration = 1.2f;
        Bursts = {{0.0f, 40}};
        Shape = EmitShape::Sphere;
        Additive = true;
        break;
    case ParticlePreset::MuzzleFlash:
        ApplyLook(*this, {{0.06f, 0.12f},
                          {6.0f, 10.0f},
                          {0.3f, 0.6f},
                          {1.0f, 0.86f, 0.45f, 1.0f},
                          {1.0f, 0.5f, 0.1f, 0.0f},
                          0.6f,
                          0.0f,
                          12.0f,
                          0.0f,
                          0.0f});
        Looping = false;
        Duration = 0.15f;
        Bursts = {{0.0f, 6}};
        Direction = {0.0f, 0.0f, 1.0f};
        Radius = 0.05f;
        // Local space keeps the flash attached to a moving emitter, and Direction replaces the
        // upward default with the emitter's own +z axis.
        Space = SimulationSpace::Local;
        Additive = true;
        break;
    }
}

} // namespace engine
