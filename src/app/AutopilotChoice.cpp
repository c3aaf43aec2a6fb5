#include "app/AutopilotChoice.h"

#include <cmath>
#include <optional>

namespace app {
namespace {

bool OnRoad(float across) {
    return std::abs(across) <= AutopilotDecision::kRoadEdge;
}

} // namespace

// The closest pursuer ahead within `sight` whose path crosses a car driving at `across`.
const RoadSpot* AutopilotDecision::NearestAhead(std::span<const RoadSpot> pursuers, float across,
                                                float sight) {
    const RoadSpot* nearest = nullptr;
    for (const RoadSpot& pursuer : pursuers) {
        if (pursuer.Along > 0.0f && pursuer.Along < sight &&
            std::abs(pursuer.Across - across) < kPursuerClearance &&
            (!nearest || pursuer.Along < nearest->Along)) {
            nearest = &pursuer;
        }
    }
    return nearest;
}

bool AutopilotDecision::BoxedIn(std::span<const RoadSpot> pursuers, float carAcross) {
    bool left = false;
    bool right = false;
    for (const RoadSpot& pursuer : pursuers) {
        if (std::abs(pursuer.Along) < kBoxedIn && std::abs(pursuer.Across - carAcross) < kBoxedIn) {
            (pursuer.Across < carAcross ? left : right) = true;
        }
    }
    return left && right;
}

bool AutopilotDecision::Guarded(const RoadSpot& pickup, std::span<const RoadSpot> pursuers) {
    for (const RoadSpot& pursuer : pursuers) {
        const float along = pursuer.Along - pickup.Along;
        const float across = pursuer.Across - pickup.Across;
        if (std::sqrt(along * along + across * across) < kPickupDanger) {
            return true;
        }
    }
    return false;
}

// No pursuer near the pickup, and none ahead on the way to it.
bool AutopilotDecision::SafePickup(const RoadSpot& pickup, const AutopilotSituation& situation) {
    return !Guarded(pickup, situation.Pursuers) &&
           !NearestAhead(situation.Pursuers, pickup.Across, pickup.Along);
}

AutopilotChoice AutopilotDecision::Choose(const AutopilotSituation& situation) {
    if (situation.CanFlip && BoxedIn(situation.Pursuers, situation.CarAcross)) {
        return {situation.CarAcross, true, AutopilotChoice::Reason::Cornered};
    }
    if (const RoadSpot* threat = NearestAhead(situation.Pursuers, situation.Lane, kPursuerSight)) {
        // Past it on the side nearer the lane, when that side is on the road and clear of the others.
        std::optional<float> best;
        for (const float side : {threat->Across - kPursuerClearance, threat->Across + kPursuerClearance}) {
            if (OnRoad(side) && !NearestAhead(situation.Pursuers, side, threat->Along + kPursuerClearance) &&
                (!best || std::abs(side - situation.Lane) < std::abs(*best - situation.Lane))) {
                best = side;
            }
        }
        if (best) {
            return {*best, false, AutopilotChoice::Reason::Evade};
        }
        if (threat->Along < kCornered && situation.CanFlip) {
            return {situation.CarAcross, true, AutopilotChoice::Reason::Cornered};
        }
        // No way round yet: keep to the side with more room until one opens or it is close enough to flip.
        const float away = threat->Across > 0.0f ? -kRoadEdge : kRoadEdge;
        return {away, false, AutopilotChoice::Reason::Evade};
    }
    const RoadSpot* target = nullptr;
    for (const RoadSpot& pickup : situation.Pickups) {
        if (pickup.Along > kPickupNearest && pickup.Along < kPickupSight && OnRoad(pickup.Across) &&
            (!target || pickup.Along < target->Along) && SafePickup(pickup, situation)) {
            target = &pickup;
        }
    }
    if (target) {
        return {target->Across, false, AutopilotChoice::Reason::Pickup};
    }
    return {situation.Lane, false, AutopilotChoice::Reason::Lane};
}

} // namespace app
