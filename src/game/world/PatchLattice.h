#pragma once

#include "engine/math/Types.h"

#include <glm/vec3.hpp>

namespace game {

// The frame in which patches are keyed. It is the world's frame as it was before any shift of the
// origin; each shift moves the world, not the keys, so a patch keeps its key for the whole run.
//
// Before any shift, positions map to keys one for one and compare exactly. Once the origin has moved by
// an amount that is not a whole multiple of the spacing, positions worked out in the world's floats
// (a patch's position plus 500) carry rounding; a position within a few float steps of a lattice point
// then names that point, so neighbours found from either side meet on the same key. Positions farther
// from the lattice keep their exact value.
class PatchLattice {
public:
    static constexpr double kSpacing = 500.0;
    // Float steps of the position's magnitude within which a position is taken for a lattice point.
    static constexpr double kSnapSteps = 16.0;

    using Key = glm::dvec3;

    // The lattice runs through this key (the first patch's), 500 apart along every axis.
    void SetAnchor(const Key& anchor) { m_anchor = anchor; }
    const Key& Anchor() const { return m_anchor; }

    // The world moved by -offset.
    void Shift(engine::Vector3 offset) { m_shift += glm::dvec3(offset); }
    // Where the world's current origin lies in the key frame.
    const glm::dvec3& TotalShift() const { return m_shift; }

    // The key a position in the world's current frame names.
    Key KeyOf(engine::Vector3 position) const;
    // A point of the key frame in the world's current frame, without snapping.
    glm::dvec3 ToKeyFrame(engine::Vector3 position) const { return glm::dvec3(position) + m_shift; }
    engine::Vector3 ToWorld(const glm::dvec3& point) const { return engine::Vector3(point - m_shift); }

private:
    double SnapTolerance(engine::Vector3 position) const;

    Key m_anchor{0.0};
    glm::dvec3 m_shift{0.0};
};

} // namespace game
