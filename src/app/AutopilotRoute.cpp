/*
 * Follows a square lattice of roads by holding an axis heading, the next crossing as whole steps
 * from an anchor, and the choice to make there. Join must set these before Aim is used; Aim then
 * moves the crossing on as the car advances, while Prefer can replace the drawn choice beforehand.
 */
#include "app/AutopilotRoute.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace app {
namespace {

using engine::Vector2;

// The axis nearest to a direction.
Vector2 Axis(Vector2 direction) {
    // A tie goes to the y axis, and a zero direction gives (0, 1), so the result is always a unit
    // axis.
    if (std::abs(direction.x) > std::abs(direction.y)) {
        return {direction.x < 0.0f ? -1.0f : 1.0f, 0.0f};
    }
    return {0.0f, direction.y < 0.0f ? -1.0f : 1.0f};
}

Vector2 LatticeSteps(Vector2 offset) {
    return {std::round(offset.x / AutopilotRoute::kSpacing), std::round(offset.y / AutopilotRoute::kSpacing)};
}

} // namespace

void AutopilotRoute::Join(Vector2 position, Vector2 heading, Vector2 anchor) {
    m_heading = Axis(heading);
    m_cell = LatticeSteps(position - anchor);
    // Rounding finds the nearest crossing, which may be behind. A car 0.3 of a spacing past one
    // steps on to the next, 0.7 ahead.
    if (glm::dot(Crossing(anchor) - position, m_heading) < 0.0f) {
        m_cell += m_heading;
    }
    m_next = Choice::Straight;
    m_joined = true;
}

void AutopilotRoute::MoveAnchor(Vector2 from, Vector2 to) {
    // Keeps the crossing at the same world point: an anchor moved one spacing forward leaves one
    // step fewer to it.
    m_cell -= LatticeSteps(to - from);
}

Vector2 AutopilotRoute::Crossing(Vector2 anchor) const {
    return anchor + m_cell * kSpacing;
}

void AutopilotRoute::Advance() {
    // Draws 0 to 69 go straight, 70 to 84 left and 85 to 99 right.
    const auto draw = static_cast<int>(m_random() % 100);
    m_next = draw < 70 ? Choice::Straight : draw < 85 ? Choice::Left : Choice::Right;
}

Vector2 AutopilotRoute::Aim(Vector2 position, Vector2 anchor, float shift) {
    const float ahead = glm::dot(Crossing(anchor) - position, m_heading);
    if (m_next != Choice::Straight && ahead < kTurnStart) {
        // The heading changes first, so the step that follows runs along the new road.
        m_heading = m_next == Choice::Right ? Right() : -Right();
        m_cell += m_heading;
        m_turns += 1;
        Advance();
    } else if (ahead < 0.0f) {
        m_cell += m_heading;
        Advance();
    }
    const Vector2 crossing = Crossing(anchor);
    // Negative before the crossing. Only this distance is kept, so the aim point sits on the lane
    // whatever the car's sideways error.
    const float along = glm::dot(position - crossing, m_heading);
    return crossing + m_heading * (along + kLookAhead) + Right() * (kLane + shift);
}

bool AutopilotRoute::Prefer(float along, float across, Vector2 position, Vector2 anchor, float reach) {
    const float crossing = glm::dot(Crossing(anchor) - position, m_heading);
    if (crossing < kTurnStart) {
        return false; // turning already, or past it
    }
    const float beyond = along - crossing;
    if (std::abs(across) <= kRoadEdge && beyond > 0.0f && beyond < reach) {
        m_next = Choice::Straight;
        return true;
    }
    // The pickup lies level with the crossing but off this road, so it is on the crossing road;
    // the sign of across picks the turn.
    if (std::abs(beyond) <= kRoadEdge && std::abs(across) > kRoadEdge && std::abs(across) < reach) {
        m_next = across > 0.0f ? Choice::Right : Choice::Left;
        return true;
    }
    return false;
}

float AutopilotRoute::Lateral(Vector2 point, Vector2 anchor) const {
    return glm::dot(point - Crossing(anchor), Right());
}

} // namespace app
