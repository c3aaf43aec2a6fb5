#pragma once

#include "game/data/Enums.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
class VirtualCamera;
} // namespace engine

namespace game {

// One stretch of the scripted course: which steering controls are held for how long.
struct CourseLeg {
    float Seconds = 1.0f; // of game time
    bool Left = false;
    bool Right = false;

    void Describe(engine::FieldVisitor& v);
};

// Development scenes only: stands in for the game flow around one player vehicle. It places the
// selected vehicle (the shop's, or `Vehicle` before the shop catalogue is loaded) at its own pose,
// answers the game state, starts the run, points `Camera` at what the vehicle asks the camera to follow,
// and steers through the same hub events the HUD's controls raise: from the arrow keys or A/D once one
// of them is pressed, and along the scripted `Course` until then. The car's position and the obstacles
// it hit go into the summary line printed at exit.
class SandboxDriver : public engine::Component {
    ENGINE_COMPONENT(SandboxDriver)

public:
    std::string Vehicle = "Vehicles/Rookie";
    engine::Ref<engine::VirtualCamera> Camera;
    std::vector<CourseLeg> Course;

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    GameState GetGameState() const { return m_state; }
    // Tags of the obstacles the car struck, in order.
    const std::vector<std::string>& ObstaclesHit() const { return m_obstaclesHit; }

private:
    class ObstacleLog;

    engine::Routine PlaceVehicle();
    void OnChangeTarget(engine::Transform* target);
    // The controls held now: the player's keys once touched, else the course at this moment.
    void Controls(bool& left, bool& right);
    void Press(bool left, bool right);
    void Subscribe(bool add);

    GameState m_state = GameState::None;
    double m_startTime = 0.0; // game time the run started
    bool m_playerSteers = false;
    bool m_left = false;
    bool m_right = false;
    std::vector<std::string> m_obstaclesHit;
};

} // namespace game
