/*
 * Runs particle effects on the CPU: it emits particles, ages and moves them, and keeps a
 * world-space box around them. Enabling seeds the random state and may start playback; after that
 * each Simulate call first advances the live particles, then emits what the rate and the bursts
 * owe, then refreshes the box. EmitOne is where new particles are made, so the particle limit is
 * enforced there for rate, bursts and manual emission alike. Code that changes the particle list
 * outside Simulate has to refresh the box itself, as Emit, Clear and SetParticles do.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/assets/FieldVisitor.h"

#include "engine/core/GameObject.h"
#include "engine/math/ColorMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// Effects draw their own random numbers so that they never disturb the game's seeded sequence.
std::atomic<std::uint32_t> g_nextSeed{0x9E3779B9u};

} // namespace

void ParticleSystem::Describe(FieldVisitor& v) {
    // The preset is visited through a copy, so a change can be noticed and applied before the
    // other fields are visited. Reading Fire together with a RateOverTime of 60 first sets the
    // preset's 30, then 60. An unchanged preset is not applied again, which would wipe adjusted
    // fields.
    ParticlePreset chosen = Preset;
    v.Field("Preset", chosen);
    if (chosen != Preset) {
        ApplyPreset(chosen);
    }
    v.Field("PlayOnAwake", PlayOnAwake);
    v.Field("Looping", Looping);
    v.Field("Duration", Duration);
    v.Field("StartLifetime", StartLifetime);
    v.Field("StartSpeed", StartSpeed);
    v.Field("StartSize", StartSize);
    v.Field("StartColor", StartColor);
    v.Field("EndTint", EndTint);
    v.Field("EndSizeScale", EndSizeScale);
    v.Field("RateOverTime", RateOverTime);
    v.Field("Bursts", Bursts);
    v.Field("Shape", Shape);
    v.Field("Direction", Direction);
    v.Field("ConeAngle", ConeAngle);
    v.Field("Radius", Radius);
    v.Field("Gravity", Gravity);
    v.Field("Drag", Drag);
    v.Field("Space", Space);
    v.Field("MaxParticles", MaxParticles);
    v.Field("Additive", Additive);
}

void ParticleSystem::OnEnable() {
    RenderComponent::OnEnable();
    // The step is odd, so the seeds run through all 32-bit values before one repeats, and systems
    // enabled together get different sequences.
    m_random = g_nextSeed.fetch_add(0x6D2B79F5u);
    // An object enabled again somewhere else must not spread its first particles along the way
    // from its old place.
    m_hasLastPosition = false;
    if (PlayOnAwake) {
        // Only this system starts, which leaves the children to their own PlayOnAwake.
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    RenderComponent::OnDisable();
    m_playing = false;
    m_particles.clear();
}

namespace {

// Walks the tree where it stands, this object first: drift effects start and stop many times a second
// across a scene of vehicles, so doing so must not allocate.
template <class F> void VisitSystems(GameObject& object, F& action) {
    for (const auto& component : object.Components()) {
        if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) {
            action(*system);
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        VisitSystems(child->GetGameObject(), action);
    }
}

} // namespace

template <class F> void ParticleSystem::ForEachSystem(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    VisitSystems(GetGameObject(), action);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        // Calling Play on a running system changes nothing, so it can be called repeatedly without
        // restarting the cycle or repeating its bursts. Particles still alive from an earlier run
        // are kept.
        if (!system.m_playing) {
            system.m_playing = true;
            system.m_cycleTime = 0.0f;
            system.m_emitDebt = 0.0f;
            system.m_hasLastPosition = false;
        }
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.m_playing = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        system.m_particles.clear();
        system.UpdateBounds();
    });
}

// Works whether or not the system is playing. Particles beyond MaxParticles are dropped rather
// than queued.
void ParticleSystem::Emit(int count) {
    const Vector3 position = GetTransform().Position();
    for (int i = 0; i < count; ++i) {
        EmitOne(position);
    }
    UpdateBounds();
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    // The list is taken as given, without applying MaxParticles; while it is at or over the limit,
    // EmitOne adds nothing.
    m_particles.assign(particles.begin(), particles.end());
    UpdateBounds();
}

float ParticleSystem::Random01() {
    // xorshift32
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(m_random >> 8) / static_cast<float>(1u << 24);
}

// Equal bands of z cover equal areas of a sphere, so a uniform z with a uniform angle favours no
// direction. The max guards the square root against rounding just below zero.
Vector3 ParticleSystem::RandomDirection() {
    const float z = 2.0f * Random01() - 1.0f;
    const float angle = 2.0f * kPi * Random01();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

void ParticleSystem::EmitOne(Vector3 emitterPosition) {
    // This also turns away a limit of zero or less, so the reserve below never converts a negative
    // number to size_t.
    if (static_cast<int>(m_particles.size()) >= MaxParticles) {
        return;
    }
    if (m_particles.capacity() == 0) {
        // Room for the most the system may hold, once: a drift's dust must not grow the list mid-chase.
        m_particles.reserve(static_cast<size_t>(MaxParticles));
    }
    Vector3 direction;
    if (Shape == EmitShape::Sphere) {
        direction = RandomDirection();
    } else {
        // Uniform over the cap of the cone around +z, then turned onto the cone's axis.
        const float cosMax = std::cos(std::clamp(ConeAngle, 0.0f, 180.0f) * kDegToRad);
        // Picking z evenly between the cone's edge and its axis spreads directions evenly over the
        // cap. At 60 degrees cosMax is 0.5, so z falls between 0.5 and 1; at 180 degrees the cap
        // is the whole sphere.
        const float z = 1.0f - Random01() * (1.0f - cosMax);
        const float angle = 2.0f * kPi * Random01();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = FromToRotation({0.0f, 0.0f, 1.0f}, Direction) *
                    Vector3{r * std::cos(angle), r * std::sin(angle), z};
    }
    Particle particle;
    // Position and velocity share one direction, so particles start off-centre and move straight
    // outwards.
    particle.Position = direction * (Radius * Random01());
    particle.Velocity = direction * RandomBetween(StartSpeed);
    particle.StartColor = StartColor;
    particle.StartSize = RandomBetween(StartSize);
    // The floor keeps the division by Lifetime in ColorOf and SizeOf from being by zero.
    particle.Lifetime = std::max(0.01f, RandomBetween(StartLifetime));
    if (Space == SimulationSpace::World) {
        const Transform& transform = GetTransform();
        // The passed position may be a point on the emitter's path rather than where it stands
        // now, so it is used in place of the transform's own. Local particles ignore it.
        particle.Position = emitterPosition + transform.TransformDirection(particle.Position);
        particle.Velocity = transform.TransformDirection(particle.Velocity);
    }
    m_particles.push_back(particle);
}

void ParticleSystem::FireBursts(float from, float to, Vector3 position) {
    for (const ParticleBurst& burst : Bursts) {
        // The half-open range gives a burst lying on the boundary between two steps to the later
        // one, so it fires once.
        if (burst.Time >= from && burst.Time < to) {
            for (int i = 0; i < burst.Count; ++i) {
                EmitOne(position);
            }
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    const Vector3 fall{0.0f, -Gravity * kGravity * seconds, 0.0f};
    // The clamp stops strong drag from reversing motion in a long step: a drag of 3 over 0.5
    // seconds would give -0.5 and gives 0 instead.
    const float keep = std::max(0.0f, 1.0f - Drag * seconds);
    for (size_t i = 0; i < m_particles.size();) {
        Particle& particle = m_particles[i];
        particle.Age += seconds;
        if (particle.Age >= particle.Lifetime) {
            // The last particle fills the gap, which avoids shifting the list but does not keep
            // its order. The index stays put so that the moved particle is advanced too.
            particle = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        particle.Velocity = (particle.Velocity + fall) * keep;
        particle.Position += particle.Velocity * seconds;
        ++i;
    }
    const Vector3 position = GetTransform().Position();
    if (m_playing) {
        const Vector3 from = m_hasLastPosition ? m_lastEmitterPosition : position;
        const float cycleStart = m_cycleTime;
        m_cycleTime += seconds;
        // A moving emitter spreads this frame's particles along the way it came, not in one clump.
        m_emitDebt += RateOverTime * seconds;
        // Whole particles are emitted and the fraction is carried over: a rate of 25 over 0.1
        // seconds owes 2.5, so 2 appear now and 0.5 waits.
        const int owed = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(owed);
        for (int i = 0; i < owed; ++i) {
            // With four owed, they land at a quarter, half and three quarters of the way, and at
            // the current position.
            EmitOne(Lerp(from, position, static_cast<float>(i + 1) / static_cast<float>(owed)));
        }
        if (m_cycleTime >= Duration && Looping) {
            // The step is split where the cycle wraps. With a duration of 5, going from 4.9 to 5.1
            // fires bursts in [4.9, 5), then those in [0, 0.1). The minimum divisor keeps fmod
            // defined for a zero duration.
            FireBursts(cycleStart, Duration, position);
            m_cycleTime = std::fmod(m_cycleTime, std::max(Duration, 1e-3f));
            FireBursts(0.0f, m_cycleTime, position);
        } else {
            FireBursts(cycleStart, m_cycleTime, position);
            // Only emission ends here; the loop above keeps ageing the remaining particles in
            // later calls.
            m_playing = m_cycleTime < Duration;
        }
    }
    m_lastEmitterPosition = position;
    m_hasLastPosition = true;
    UpdateBounds();
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float t = particle.Age / particle.Lifetime;
    // Halfway through life, an EndTint alpha of 0 gives a tint alpha of 0.5, so a start alpha of
    // 0.5 shows as 0.25.
    const Color tint = Lerp(Color{1.0f, 1.0f, 1.0f, 1.0f}, EndTint, t);
    return {particle.StartColor.r * tint.r, particle.StartColor.g * tint.g, particle.StartColor.b * tint.b,
            particle.StartColor.a * tint.a};
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.StartSize * LerpUnclamped(1.0f, EndSizeScale, particle.Age / particle.Lifetime);
}

void ParticleSystem::UpdateBounds() {
    // Without particles the limits below would stay inverted, so the box shrinks to a point at the
    // emitter.
    if (m_particles.empty()) {
        m_bounds = {GetTransform().Position(), Vector3{0.0f}};
        return;
    }
    const bool local = Space == SimulationSpace::Local;
    const Transform& transform = GetTransform();
    float largest = 0.0f;
    Vector3 low{std::numeric_limits<float>::max()};
    Vector3 high{std::numeric_limits<float>::lowest()};
    for (const Particle& particle : m_particles) {
        const Vector3 at = local ? transform.TransformPoint(particle.Position) : particle.Position;
        low = glm::min(low, at);
        high = glm::max(high, at);
        // Taking the larger of the start and end scale covers growth over the whole life: a start
        // size of 2 with an end scale of 3 pads the box by 3 on every side.
        largest = std::max(largest, particle.StartSize * std::max(1.0f, EndSizeScale));
    }
    m_bounds = Bounds::FromMinMax(low - Vector3(largest * 0.5f), high + Vector3(largest * 0.5f));
}

} // namespace engine
