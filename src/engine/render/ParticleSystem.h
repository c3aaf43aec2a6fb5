#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/render/RenderComponent.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Local: particles ride along with the emitter. World: once emitted they stay where they were put.
ENGINE_ENUM(SimulationSpace, Local, World)
// Cone: around Direction, ConeAngle wide; Sphere: every way.
ENGINE_ENUM(EmitShape, Cone, Sphere)
// Choosing a preset fills every field of the system; fields given after it then adjust the preset.
ENGINE_ENUM(ParticlePreset, Custom, Dust, SmokeLight, SmokeMedium, SmokeHeavy, Fire, Explosion, MuzzleFlash)

struct Particle {
    Vector3 Position{0.0f}; // in the simulation space
    Vector3 Velocity{0.0f}; // units per second, in the simulation space
    engine::Color StartColor;
    float StartSize = 1.0f;
    float Lifetime = 1.0f; // seconds
    float Age = 0.0f;      // seconds
};

struct ParticleBurst {
    float Time = 0.0f; // seconds after the start of each cycle
    int Count = 10;

    void Describe(FieldVisitor& v) {
        v.Field("Time", Time);
        v.Field("Count", Count);
    }
};

// Emits, moves and fades camera-facing particles. Simulation runs on game time each frame before
// drawing, with or without a display.
class ParticleSystem : public RenderComponent<ParticleSystem> {
    ENGINE_COMPONENT(ParticleSystem)

public:
    ParticlePreset Preset = ParticlePreset::Custom;
    bool PlayOnAwake = true; // starts whenever the object becomes active
    bool Looping = true;
    float Duration = 5.0f;             // seconds per cycle
    Vector2 StartLifetime{1.0f, 1.0f}; // seconds, random between x and y
    Vector2 StartSpeed{2.0f, 2.0f};    // units per second
    Vector2 StartSize{0.5f, 0.5f};     // units
    engine::Color StartColor;
    // Multiplies each particle's colour, from white at birth to this at death (alpha 0 fades out).
    engine::Color EndTint{1.0f, 1.0f, 1.0f, 0.0f};
    float EndSizeScale = 1.0f;
    float RateOverTime = 10.0f; // particles per second
    std::vector<ParticleBurst> Bursts;
    EmitShape Shape = EmitShape::Cone;
    Vector3 Direction{0.0f, 0.0f, 1.0f}; // local axis of the cone
    float ConeAngle = 25.0f;             // degrees from the axis
    float Radius = 0.1f;                 // emission happens within this distance of the origin
    float Gravity = 0.0f;                // times 9.81 units per second squared, downwards
    float Drag = 0.0f;                   // share of speed lost per second
    SimulationSpace Space = SimulationSpace::Local;
    int MaxParticles = 200;
    bool Additive = false;

    void Describe(FieldVisitor& v) override;
    void ApplyPreset(ParticlePreset preset);
    void OnEnable() override;
    void OnDisable() override;

    // These act on the systems of the child objects too unless withChildren is false.
    void Play(bool withChildren = true);
    // Emission stops; live particles fade out as usual.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool IsPlaying() const { return m_playing; }
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    // Copies the live particles out; after editing, SetParticles puts them back (count included).
    void GetParticles(std::vector<Particle>& out) const { out = m_particles; }
    void SetParticles(std::span<const Particle> particles);

    // The scene moved by -offset: the next emission spreads from where the emitter is now, not along the
    // way back to where it was before the shift.
    void FollowOriginShift(Vector3 offset) { m_lastEmitterPosition -= offset; }
    // Advances by seconds of game time; the renderer calls it once a frame.
    void Simulate(float seconds);
    // Around every live particle, in world space, as of the last simulation.
    const Bounds& WorldBounds() const { return m_bounds; }
    // Colour and size of a particle at its current age.
    engine::Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

private:
    template <class F> void ForEachSystem(bool withChildren, F&& action);
    void EmitOne(Vector3 emitterPosition);
    // Bursts due in [from, to) seconds of the cycle.
    void FireBursts(float from, float to, Vector3 position);
    float Random01();
    float RandomBetween(Vector2 range) { return range.x + (range.y - range.x) * Random01(); }
    Vector3 RandomDirection();
    void UpdateBounds();

    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_cycleTime = 0.0f;
    float m_emitDebt = 0.0f; // fractional particles owed by the rate
    std::uint32_t m_random;
    Vector3 m_lastEmitterPosition{0.0f};
    bool m_hasLastPosition = false;
    Bounds m_bounds;
};

} // namespace engine
