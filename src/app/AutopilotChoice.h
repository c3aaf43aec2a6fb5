#pragma once

#include <span>

namespace app {

// A thing near the car on the road it follows: `Along` ahead of the car along the road (negative
// behind), `Across` right of the road's centre line.
struct RoadSpot {
    float Along = 0.0f;
    float Across = 0.0f;
};

// What the autopilot sees this frame.
struct AutopilotSituation {
    float CarAcross = 0.0f; // where the car is across the road
    float Lane = 0.0f;      // where the route wants it
    std::span<const RoadSpot> Pursuers;
    std::span<const RoadSpot> Pickups;
    bool CanFlip = true; // the ability is charged
};

// Where to drive across the road, and whether to flip. Evading comes first, a pickup only when no
// pursuer is near it or in the way, and a flip only when there is no way round what is ahead or the
// car is boxed in.
struct AutopilotChoice {
    enum class Reason { Lane, Pickup, Evade, Cornered };

    float Across = 0.0f;
    bool Flip = false;
    Reason Why = Reason::Lane;
};

class AutopilotDecision {
public:
    static constexpr float kRoadEdge = 5.6f;      // the farthest the car's centre goes from the centre line
    static constexpr float kPursuerSight = 45.0f; // how far ahead a pursuer is steered round
    static constexpr float kPursuerClearance = 4.0f; // centre to centre, sideways, when passing one
    static constexpr float kCornered = 14.0f;        // a pursuer this close ahead with no way round: flip
    static constexpr float kBoxedIn = 5.0f;          // pursuers this close on both sides: flip
    static constexpr float kPickupSight = 80.0f;     // how far ahead a pickup is driven to
    static constexpr float kPickupNearest = 3.0f;    // closer than this it is being collected already
    static constexpr float kPickupDanger = 15.0f;    // a pursuer this close to a pickup makes it unsafe

    static AutopilotChoice Choose(const AutopilotSituation& situation);
    // A pursuer is within kPickupDanger of the pickup.
    static bool Guarded(const RoadSpot& pickup, std::span<const RoadSpot> pursuers);

private:
    static const RoadSpot* NearestAhead(std::span<const RoadSpot> pursuers, float across, float sight);
    static bool BoxedIn(std::span<const RoadSpot> pursuers, float carAcross);
    static bool SafePickup(const RoadSpot& pickup, const AutopilotSituation& situation);
};

} // namespace app
