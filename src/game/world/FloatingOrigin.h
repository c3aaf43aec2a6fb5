#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace game {

// Keeps the play near the world's origin, where floats are precise: once the reference object is
// farther than Threshold from the origin, at the end of the frame, the whole scene moves back by the
// reference's position, with the world-space points of particles, trails and lines. The world then
// announces the shift, so what keeps positions of its own follows.
class FloatingOrigin : public engine::Component {
    ENGINE_COMPONENT(FloatingOrigin)

public:
    engine::Ref<engine::Transform> ReferenceObject; // the watched point; nothing happens without one
    float Threshold = 5000.0f;
    bool Use2DDistance = false; // measure and shift in x and z only
    bool UpdateAllScenes = true;
    bool UpdateParticles = true;
    bool UpdateTrailRenderers = true;
    bool UpdateLineRenderers = true;
    float Magnitude = 0.0f; // the reference's distance from the origin, refreshed every frame

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The end-of-frame check; shifts when the reference is past the threshold.
    void CheckShift();
    // Moves the scene by -offset and announces it.
    void Shift(engine::Vector3 offset);

    int ShiftCount() const { return m_shiftCount; }

private:
    void MoveRoots(engine::Vector3 offset) const;
    void MoveParticles(engine::Vector3 offset);
    void MoveTrails(engine::Vector3 offset) const;
    void MoveLines(engine::Vector3 offset) const;

    std::vector<engine::Particle> parts; // reused across shifts
    int m_shiftCount = 0;
};

} // namespace game
