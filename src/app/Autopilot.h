#pragma once

#include "app/AutopilotChoice.h"
#include "app/AutopilotRoute.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace app {

// Plays a run by itself (--autoplay): it drives the player's car with the same hub events the HUD's
// steering controls raise. It keeps to the right lane of the roads and turns at crossings as its route
// says (AutopilotRoute), turning at the next crossing towards a pickup down another road, steers round
// pursuers ahead and towards a pickup on its road when no pursuer is near it (AutopilotDecision), swerves
// round obstacles a sphere cast finds ahead on its line, flips when boxed in or over what it cannot pass
// (and, with no pursuer about, now and then for the fun of it), after its first wreck in a run takes the
// continue; after a second wreck, as after a win, it restarts (a win has selected the next level). Every
// choice comes from the simulation and the run's seed, so one seed drives one way.
class Autopilot : public engine::Component {
public:
    static constexpr float kSight = 40.0f;        // how far ahead obstacles are looked for
    static constexpr float kClearance = 2.8f;     // centre to centre, sideways, when passing one
    static constexpr float kFlipDistance = 12.0f; // an obstacle it cannot pass this close: flip
    static constexpr double kFlipHold = 0.15;     // seconds both controls are held for a flip
    static constexpr double kDodgeHold = 0.6;     // seconds a swerve is kept after the obstacle is gone
    static constexpr double kContinueDelay = 2.0; // real seconds from a wreck to taking the continue
    static constexpr double kRestartDelay = 3.0;  // real seconds from a win or a final wreck to a restart

    explicit Autopilot(std::uint64_t seed);

    std::string_view TypeName() const override { return "Autopilot"; }
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    int Flips() const { return m_flips; }
    const AutopilotRoute& Route() const { return m_route; }
    // What it chose in its last frame at the wheel.
    const AutopilotChoice& LastChoice() const { return m_choice; }

private:
    bool UpdateAnchor(engine::Vector2 car, engine::Vector2& anchor);
    // The pursuers near the car and the pickups on its patch, on the road it follows.
    void See(const engine::Transform& car, engine::Vector2 anchor);
    RoadSpot OnRoad(const engine::Transform& car, engine::Vector3 point, engine::Vector2 anchor) const;
    static bool AbilityCharged(const engine::Transform& car);
    // Sets the line across the road that passes what lies ahead on the line `across`; true when nothing
    // passes it.
    bool Look(const engine::Transform& car, engine::Vector2 anchor, double now, float across);
    void Steer(const engine::Transform& car, engine::Vector2 anchor, double now);
    void Press(bool left, bool right);
    void OnGameLose();
    void OnGameWon();
    void OnGameStart();
    engine::Routine TakeTheContinue();
    engine::Routine Restart();
    void Subscribe(bool add);

    std::mt19937_64 m_random;
    AutopilotRoute m_route;
    engine::Ref<engine::GameObject> m_patch; // the patch the route is measured from
    float m_dodge = 0.0f;                    // across the road, to pass an obstacle, until m_dodgeUntil
    double m_dodgeUntil = 0.0;
    double m_flipUntil = -1.0; // both controls are held until then
    double m_nextFlip = 0.0;   // game time of the next flip for the fun of it
    int m_flips = 0;
    bool m_continued = false; // the continue of this run has been taken
    bool m_left = false;
    bool m_right = false;
    std::vector<RoadSpot> m_pursuers; // kept for their capacity
    std::vector<RoadSpot> m_pickups;
    AutopilotChoice m_choice;
};

} // namespace app
