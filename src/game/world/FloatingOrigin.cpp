/*
 * Moves the whole scene back towards the origin when the watched object has gone too far.
 * CheckShift runs at the end of each frame while the component is enabled, measures the distance
 * and calls Shift with the offset to subtract. Shift moves the root objects first, then the points
 * that renderers hold in world space, and announces the offset last. Listeners such as
 * PatchController therefore find the scene already moved.
 */
#include "game/world/FloatingOrigin.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>

namespace game {

void FloatingOrigin::Describe(engine::FieldVisitor& v) {
    v.Field("ReferenceObject", ReferenceObject);
    v.Field("Threshold", Threshold);
    v.Field("Use2DDistance", Use2DDistance);
    v.Field("UpdateAllScenes", UpdateAllScenes);
    v.Field("UpdateParticles", UpdateParticles);
    v.Field("UpdateTrailRenderers", UpdateTrailRenderers);
    v.Field("UpdateLineRenderers", UpdateLineRenderers);
}

// At the end of the frame, once drawing is over and moving bodies hold their simulated poses again.
void FloatingOrigin::OnEnable() {
    GetWorld().AddFrameHandler(engine::FramePhase::EndOfFrame, {this, &FloatingOrigin::CheckShift});
}

void FloatingOrigin::OnDisable() {
    GetWorld().RemoveFrameHandler(engine::FramePhase::EndOfFrame, {this, &FloatingOrigin::CheckShift});
}

void FloatingOrigin::CheckShift() {
    if (!ReferenceObject) {
        return;
    }
    const engine::Vector3 position = ReferenceObject->Position();
    // Measured with the height included even when Use2DDistance is set, so it can exceed Threshold
    // without causing a shift.
    Magnitude = glm::length(position);
    engine::Vector3 offset = position;
    if (Use2DDistance) {
        offset.y = 0.0f;
    }
    // With the default threshold of 5000, a reference at (3000, 40, 4500) is about 5408 away, so
    // the scene moves by its full position and the reference lands on the origin. With
    // Use2DDistance the offset is (3000, 0, 4500) and it lands at (0, 40, 0). A distance of
    // exactly 5000 does not shift.
    if (glm::length(offset) > Threshold) {
        Shift(offset);
    }
}

void FloatingOrigin::Shift(engine::Vector3 offset) {
    MoveRoots(offset);
    if (UpdateParticles) {
        MoveParticles(offset);
    }
    if (UpdateTrailRenderers) {
        MoveTrails(offset);
    }
    if (UpdateLineRenderers) {
        MoveLines(offset);
    }
    ++m_shiftCount;
    // Must stay after the moves: a listener that corrects positions against the new origin would
    // otherwise have its correction shifted once more.
    GetWorld().NotifyOriginShifted(offset);
}

// The persistent scene counts as loaded: the game keeps world objects there too.
void FloatingOrigin::MoveRoots(engine::Vector3 offset) const {
    engine::World& world = GetWorld();
    for (const engine::SceneInfo& scene : world.Scenes()) {
        if (!UpdateAllScenes && scene.Handle != world.ActiveScene()) {
            continue;
        }
        for (engine::GameObject* root : world.RootObjects(scene.Handle)) {
            engine::Transform& transform = root->GetTransform();
            // Only roots are moved, since children follow their parents; moving the children too
            // would shift them twice.
            transform.SetPosition(transform.Position() - offset);
        }
    }
}

void FloatingOrigin::MoveParticles(engine::Vector3 offset) {
    auto* renderer = GetWorld().FindService<engine::Renderer>();
    if (!renderer) {
        return;
    }
    for (engine::ParticleSystem* system : renderer->ParticleSystems()) {
        // Particles simulated in another space are not stored as world positions, so subtracting
        // the offset would displace them.
        if (system->Space != engine::SimulationSpace::World || system->MaxParticles <= 0) {
            continue;
        }
        // Room for the system's maximum is reserved once, so later shifts can refill the buffer
        // without allocating again.
        if (parts.capacity() < static_cast<size_t>(system->MaxParticles)) {
            parts.reserve(static_cast<size_t>(system->MaxParticles));
        }
        // The particles are edited in a copy and handed back through SetParticles; assign also
        // clears what the previous system left in the buffer.
        parts.assign(system->Particles().begin(), system->Particles().end());
        for (engine::Particle& particle : parts) {
            particle.Position -= offset;
        }
        system->SetParticles(parts);
    }
}

void FloatingOrigin::MoveTrails(engine::Vector3 offset) const {
    auto* renderer = GetWorld().FindService<engine::Renderer>();
    if (!renderer) {
        return;
    }
    for (engine::TrailRenderer* trail : renderer->TrailRenderers()) {
        for (engine::TrailPoint& point : trail->Points()) {
            // Unlike lines, trails have no space setting to check here: their points are all
            // treated as world positions.
            point.Position -= offset;
        }
    }
}

// Only world-space lines: the points of a local-space line ride on its object, which the roots carry.
void FloatingOrigin::MoveLines(engine::Vector3 offset) const {
    auto* renderer = GetWorld().FindService<engine::Renderer>();
    if (!renderer) {
        return;
    }
    for (engine::LineRenderer* line : renderer->LineRenderers()) {
        if (!line->UseWorldSpace) {
            continue;
        }
        for (engine::Vector3& point : line->Positions) {
            point -= offset;
        }
    }
}

} // namespace game
