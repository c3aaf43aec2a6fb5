/*
 * Scatters a burst of sprites from a widget's centre and reports when they reach their goal. Play
 * draws each particle's random values once from the seed; from then on its position is worked out
 * afresh from its index and m_time, so nothing is integrated per particle. Update advances m_time
 * and fires the arrival events, while Populate reads the same state without changing it and emits
 * quads in screen pixels. The two meet in m_arrived: Update raises it, and Populate starts drawing
 * at that index.
 */
#include "engine/ui/UiParticles.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/math/VectorMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void UiParticles::Describe(FieldVisitor& v) {
    Graphic::Describe(v);
    v.Field("Count", Count);
    v.Field("Target", Target);
    v.Field("Sprite", Sprite);
    v.Field("ParticleSize", ParticleSize);
    v.Field("EmitInterval", EmitInterval);
    v.Field("BurstDuration", BurstDuration);
    v.Field("BurstRadius", BurstRadius);
    v.Field("FlightDuration", FlightDuration);
    v.Field("ArcHeight", ArcHeight);
    v.Field("EndScale", EndScale);
    v.Field("Gravity", Gravity);
    v.Field("PlayOnEnable", PlayOnEnable);
    v.Field("Seed", Seed);
}

void UiParticles::OnEnable() {
    if (PlayOnEnable) {
        Play();
    }
}

void UiParticles::OnDisable() {
    Stop();
}

float UiParticles::NextRandom() {
    // xorshift32: particles scatter without drawing from the game's own generator.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result can be 0 but
    // never reaches 1.
    return static_cast<float>(m_random >> 8) / static_cast<float>(1u << 24);
}

void UiParticles::Play() {
    // Setting the lowest bit keeps the state from being zero, where xorshift would stay for good;
    // seed 0 starts from state 1.
    m_random = static_cast<std::uint32_t>(Seed) * 2654435761u | 1u;
    m_particles.clear();
    for (int i = 0; i < std::max(0, Count); ++i) {
        const float angle = NextRandom() * 2.0f * kPi;
        // The square root spreads the points evenly over the disc, where a plain random radius
        // would crowd the middle. A draw of 0.25 lands at half of BurstRadius.
        const float reach = std::sqrt(NextRandom()) * BurstRadius;
        const float bend = NextRandom() * 2.0f - 1.0f;
        const float spin = (NextRandom() * 2.0f - 1.0f) * 4.0f;
        m_particles.push_back({Vector2(std::cos(angle), std::sin(angle)) * reach, bend, spin});
    }
    m_time = 0.0;
    m_arrived = 0;
    // Update skips the clock step of this frame, so time starts at zero whether Play ran before or
    // after it.
    m_playFrame = GetWorld().GetClock().FrameCount;
    // With a Count of zero or less nothing plays, and no arrival is reported, not even the last.
    m_playing = !m_particles.empty();
}

void UiParticles::Stop() {
    m_particles.clear();
    m_playing = false;
}

// With the default timings particle 2 arrives at 2 * 0.05 + 0.35 + 0.6 = 1.05 seconds. Negative
// settings count as zero, so the times never fall as the index grows, which the loop in Update
// relies on.
float UiParticles::ArrivalTime(int index) const {
    return static_cast<float>(index) * std::max(EmitInterval, 0.0f) + std::max(BurstDuration, 0.0f) +
           std::max(FlightDuration, 0.0f);
}

void UiParticles::Report(const HandlerList<void()>& event, const char* what) {
    // Each report stands alone: a listener that throws does not cost the others their call.
    World::Guard(DebugName() + " " + what, [&] { event.NotifyListed(); });
}

void UiParticles::Update() {
    if (!m_playing) {
        return;
    }
    const Clock& clock = GetWorld().GetClock();
    if (clock.FrameCount != m_playFrame) {
        m_time += clock.UnscaledDeltaTime;
    }
    const int count = static_cast<int>(m_particles.size());
    // One long frame can span several arrivals, so this catches up on all that are due. m_playing
    // is tested again each round because a listener may have called Stop.
    while (m_playing && m_arrived < count && ArrivalTime(m_arrived) <= m_time + 1e-6) {
        ++m_arrived;
        if (m_arrived == 1) {
            Report(OnFirstArrived, "first arrival");
        }
        Report(OnEachArrived, "arrival");
        if (m_arrived == count) {
            // Cleared before the report, so a listener that calls Play to start over is not
            // switched off again.
            m_playing = false;
            Report(OnLastArrived, "last arrival");
        }
    }
}

void UiParticles::Populate(UiMesh& mesh) {
    if (!m_playing) {
        return;
    }
    const engine::Sprite* sprite =
        Sprite.empty() ? nullptr : GetWorld().Service<SpriteLibrary>().Find(Sprite);
    if (!Sprite.empty() && !sprite) {
        return; // reported once by the library
    }
    mesh.SetTexture(sprite ? sprite->Texture.get() : nullptr);
    const UiRect uv = sprite ? sprite->Uv : UiRect{{0.0f, 0.0f}, {1.0f, 1.0f}};
    const UiPlacement& placement = mesh.Placement();
    const float scale = placement.CanvasScale;
    const Vector2 start = placement.ScreenCenter();
    const engine::Color color = DrawnColor();
    // Particles arrive in the order they left, so the ones still flying are the last ones.
    for (size_t i = static_cast<size_t>(m_arrived); i < m_particles.size(); ++i) {
        const Particle& particle = m_particles[i];
        const float age = static_cast<float>(m_time) - static_cast<float>(i) * EmitInterval;
        // Later particles leave later still, so none of the rest is out yet.
        if (age < 0.0f) {
            break;
        }
        const Vector2 burstAt = start + particle.Scatter * scale;
        Vector2 at = burstAt;
        float size = 1.0f;
        engine::Color tint = color;
        if (age < BurstDuration) {
            const float u = age / BurstDuration;
            // A cubic ease-out: at u = 0.5 the particle has covered 1 - 0.125 = 0.875 of the way.
            at = glm::mix(start, burstAt, 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u));
        } else {
            // Slow off the burst, fast into the target, bowed to one side on the way.
            const float u = FlightDuration > 0.0f ? Clamp01((age - BurstDuration) / FlightDuration) : 1.0f;
            const float eased = u * u;
            if (Target) {
                // Read on each call, so the flight bends towards a Target that moves.
                const Vector2 end = Target->ScreenCenter();
                const Vector2 way = end - burstAt;
                const float length = glm::length(way);
                // The unit vector across the path. A path of almost no length has no direction to
                // divide out, so it gets no bow.
                const Vector2 side = length > 1e-3f ? Vector2(-way.y, way.x) / length : Vector2(0.0f);
                // The sine is zero at both ends, so whatever Bend is, the path leaves from the
                // burst point and ends on the target's centre; it bows furthest at eased = 0.5.
                at = glm::mix(burstAt, end, eased) +
                     side * (particle.Bend * ArcHeight * scale * std::sin(kPi * eased));
            } else {
                // Nowhere to go: fade where the burst left it, falling down the canvas.
                const float falling = age - BurstDuration;
                const float fallen = 0.5f * Gravity * falling * falling;
                // Sending the fall through the placement gives it the widget's own rotation and
                // scale. Subtracting start, the mapped centre, leaves just the offset in pixels.
                at += (placement.LocalToScreen(placement.Rect.Center() - Vector2(0.0f, fallen)) - start);
                tint.a *= 1.0f - u;
            }
            size = LerpUnclamped(1.0f, EndScale, eased);
        }
        mesh.AddScreenQuad(at, ParticleSize * (scale * size), particle.Spin * age, uv, tint);
    }
}

} // namespace engine
