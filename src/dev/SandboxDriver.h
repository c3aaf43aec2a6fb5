#pragma once

#include "dev/HudKeys.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
class VirtualCamera;
} // namespace engine

namespace dev {

// One stretch of the scripted course: which steering controls are held for how long.
struct CourseLeg {
    float Seconds = 1.0f; // of game time
    bool Left = false;
    bool Right = false;

    void Describe(engine::FieldVisitor& v);
};

// Development scenes only: plays the level's part around one player vehicle. It places the selected
// vehicle (the shop's, or `Vehicle` before the shop catalogue is loaded) at its own pose, starts the
// run, points `Camera` at what the vehicle asks the camera to follow, and steers through the same hub
// events the HUD's controls raise: along the scripted `Course` until the player steers, then not at
// all. Without the HUD's controls it reads the arrow keys or A/D itself; while they run, the keys are
// theirs. A car that falls off the ground restarts the run. The car's position and the obstacles it
// hit go into the summary line printed at exit.
class SandboxDriver : public engine::Component {
    ENGINE_COMPONENT(SandboxDriver)

public:
    // How far below the driver's own height the car may drop before it counts as fallen.
    static constexpr float kFallDepth = 5.0f;

    std::string Vehicle = "Vehicles/Rookie";
    engine::Ref<engine::VirtualCamera> Camera;
    std::vector<CourseLeg> Course;

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Tags of the obstacles the car struck, in order.
    const std::vector<std::string>& ObstaclesHit() const { return m_obstaclesHit; }

private:
    class ObstacleLog;

    engine::Routine PlaceVehicle();
    void OnChangeTarget(engine::Transform* target);
    void OnLeftButtonDown(bool down);
    void OnRightButtonDown(bool down);
    // Someone else pressed a steering control: from now on the player steers.
    void HandOver(bool& pressed, bool& other, void (*raiseOther)(bool));
    // The controls to hold now: the keys once touched, else the course at this moment.
    void Controls(bool& left, bool& right);
    void CourseAt(double seconds, bool& left, bool& right) const;
    void Press(bool left, bool right);
    void Raise(void (*raise)(bool), bool down);
    void Watch();
    void RestartWhenFallen(float height);
    void Report(const engine::Transform& player);
    void Subscribe(bool add);

    HudKeys m_hudKeys;
    double m_startTime = 0.0; // game time the run started
    bool m_running = false;
    bool m_playerSteers = false;
    bool m_left = false; // held by this driver
    bool m_right = false;
    bool m_raising = false; // the steering events now are this driver's own
    bool m_fallen = false;
    std::vector<std::string> m_obstaclesHit;
};

} // namespace dev
