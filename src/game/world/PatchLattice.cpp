#include "game/world/PatchLattice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

double LargestAxis(const glm::dvec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

} // namespace

// Rounding grows with the magnitudes involved: the position itself, the neighbour step, and the shift
// that patch positions were carried through.
double PatchLattice::SnapTolerance(engine::Vector3 position) const {
    const double magnitude = LargestAxis(glm::dvec3(position)) + LargestAxis(m_shift) + kSpacing;
    return kSnapSteps * std::numeric_limits<float>::epsilon() * magnitude;
}

PatchLattice::Key PatchLattice::KeyOf(engine::Vector3 position) const {
    Key key = ToKeyFrame(position);
    if (m_shift == glm::dvec3(0.0)) {
        return key; // the key frame itself: positions are exact
    }
    const double tolerance = SnapTolerance(position);
    for (int axis = 0; axis < 3; ++axis) {
        const double steps = std::round((key[axis] - m_anchor[axis]) / kSpacing);
        const double point = m_anchor[axis] + steps * kSpacing;
        if (std::abs(key[axis] - point) <= tolerance) {
            key[axis] = point;
        }
    }
    return key;
}

} // namespace game
