#pragma once

#include "engine/math/Types.h"

#include <cstdint>
#include <random>

namespace app {

// Where the autopilot wants the car on the road network: two-lane roads run along x and z through every
// patch centre, `kSpacing` apart. The route follows one road at a time in the lane right of its centre
// line and, at each crossing, goes straight on or turns, as drawn from the run's seed. Positions are on
// the ground plane (x, z) and measured from an anchor, the centre of one patch; the anchor may move
// (the world shifts, or the car reaches another patch) and the route moves with it, because it keeps
// its crossings as whole steps of the lattice from the anchor.
class AutopilotRoute {
public:
    static constexpr float kSpacing = 500.0f;
    static constexpr float kLane = 3.5f;       // the lane's centre, right of the road's centre line
    static constexpr float kRoadEdge = 5.6f;   // the farthest the car's centre goes from the centre line
    static constexpr float kLookAhead = 14.0f; // how far along the lane the car aims
    static constexpr float kTurnStart = 16.0f; // before a crossing, where a turn begins

    enum class Choice { Straight, Left, Right };

    explicit AutopilotRoute(std::uint64_t seed) : m_random(seed) {}

    // Takes the road nearest to the car, heading the way of the axis nearest its heading.
    void Join(engine::Vector2 position, engine::Vector2 heading, engine::Vector2 anchor);
    bool Joined() const { return m_joined; }
    // A new run puts the car on a new road network: the next Join starts the route afresh.
    void Leave() { m_joined = false; }
    // The patch centre positions are measured from changes: (new anchor - old anchor) is a whole
    // number of lattice steps.
    void MoveAnchor(engine::Vector2 from, engine::Vector2 to);

    // Moves on to the next crossing once the car is past this one (or turns into it) and returns the
    // point the car should aim at, with the lane moved `shift` to the right (a dodge).
    engine::Vector2 Aim(engine::Vector2 position, engine::Vector2 anchor, float shift);

    // Chooses the way at the next crossing that leads onto the arm a spot lies on (`along` ahead of the
    // car at `position` on the current heading, `across` right of the current centre line), when the
    // spot is on one of the crossing's arms within `reach` of it and the turn has not begun; true when it
    // did. The drawn choice stands otherwise.
    bool Prefer(float along, float across, engine::Vector2 position, engine::Vector2 anchor, float reach);

    // Offset of `point` right of the current road's centre line.
    float Lateral(engine::Vector2 point, engine::Vector2 anchor) const;
    float LaneOffset() const { return kLane; }
    engine::Vector2 Heading() const { return m_heading; }
    Choice Next() const { return m_next; }
    int Turns() const { return m_turns; }

private:
    engine::Vector2 Crossing(engine::Vector2 anchor) const;
    engine::Vector2 Right() const { return {m_heading.y, -m_heading.x}; }
    void Advance();

    std::mt19937_64 m_random;
    bool m_joined = false;
    engine::Vector2 m_heading{0.0f, 1.0f}; // an axis
    engine::Vector2 m_cell{0.0f};          // the next crossing, in lattice steps from the anchor
    Choice m_next = Choice::Straight;      // what to do there
    int m_turns = 0;
};

} // namespace app
