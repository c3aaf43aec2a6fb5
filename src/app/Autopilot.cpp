#include "app/Autopilot.h"

#include "game/core/Events.h"
#include "game/pickups/BasePickupController.h"
#include "game/vehicle/VehicleAbilityController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using engine::Vector2;
using engine::Vector3;
using game::Events;

constexpr float kAimDeadband = 0.04f; // radians either side of the aim where neither control is held
constexpr float kEyeHeight = 0.7f;
constexpr float kSweepRadius = 1.1f;
constexpr double kFirstFlipAfter = 8.0; // seconds of game time
constexpr int kFlipSpacingMin = 15;     // seconds between flips for fun
constexpr int kFlipSpacingMax = 45;
constexpr float kPursuerSearch = AutopilotDecision::kPursuerSight + 10.0f; // radius round the car
constexpr float kTurnReach =
    220.0f; // how far down another road from the next crossing a pickup draws the car

Vector2 Ground(Vector3 v) {
    return {v.x, v.z};
}

} // namespace

Autopilot::Autopilot(std::uint64_t seed) : m_random(seed), m_route(seed ^ 0x9E3779B97F4A7C15ull) {}

void Autopilot::OnEnable() {
    Subscribe(true);
}

void Autopilot::OnDisable() {
    Press(false, false);
    Subscribe(false);
}

void Autopilot::Subscribe(bool add) {
    auto follow = [add](auto& event, const game::Delegate<void()>& handler) {
        event = add ? event + handler : event - handler;
    };
    follow(Events::OnGameLose, {this, &Autopilot::OnGameLose});
    follow(Events::OnGameWon, {this, &Autopilot::OnGameWon});
    follow(Events::OnGameStart, {this, &Autopilot::OnGameStart});
}

// Read in Update, where transforms hold the simulated poses.
void Autopilot::Update() {
    const engine::Transform* car = Events::GetPlayerTransform();
    const bool driving =
        car && Events::OnGetGameState.HasSubscribers() && Events::GetGameState() == game::GameState::Start;
    Vector2 anchor{0.0f};
    if (!driving || !UpdateAnchor(Ground(car->Position()), anchor)) {
        Press(false, false);
        return;
    }
    const double now = engine::Time::SinceStart();
    if (!m_route.Joined()) {
        m_route.Join(Ground(car->Position()), Ground(car->Forward()), anchor);
        m_nextFlip = now + kFirstFlipAfter;
    }
    Steer(*car, anchor, now);
}

// The player's patch is asked for only when the car has left the one known, since the registry
// answers by walking every patch.
bool Autopilot::UpdateAnchor(Vector2 car, Vector2& anchor) {
    const float half = AutopilotRoute::kSpacing * 0.5f;
    auto inside = [&](const engine::GameObject& patch) {
        const Vector2 offset = car - Ground(patch.GetTransform().Position());
        return std::abs(offset.x) <= half && std::abs(offset.y) <= half;
    };
    if (!m_patch || !inside(*m_patch)) {
        if (engine::GameObject* found = Events::GetPlayerPatch()) {
            if (m_patch) {
                m_route.MoveAnchor(Ground(m_patch->GetTransform().Position()),
                                   Ground(found->GetTransform().Position()));
            }
            m_patch = found;
        }
    }
    if (!m_patch) {
        return false;
    }
    anchor = Ground(m_patch->GetTransform().Position());
    return true;
}

bool Autopilot::Look(const engine::Transform& car, Vector2 anchor, double now, float across) {
    Vector3 forward = car.Forward();
    forward.y = 0.0f;
    if (glm::length(forward) < 0.1f) {
        return false;
    }
    forward = glm::normalize(forward);
    static const engine::LayerMask obstacles = engine::Layers::Mask({"Obstacle", "Enemy"});
    engine::RaycastHit hit;
    const Vector3 eye = car.Position() + Vector3{0.0f, kEyeHeight, 0.0f};
    if (!engine::Physics::SphereCast(eye, kSweepRadius, forward, kSight, obstacles, hit)) {
        return false;
    }
    const float line = now < m_dodgeUntil ? m_dodge : across;
    const float obstacle = m_route.Lateral(Ground(hit.Collider->GetTransform().Position()), anchor);
    if (std::abs(obstacle - line) >= kClearance) {
        return false; // beside the line, or the sweep caught it while turning
    }
    const float left = obstacle - kClearance;
    const float right = obstacle + kClearance;
    const bool leftFits = left >= -AutopilotRoute::kRoadEdge;
    const bool rightFits = right <= AutopilotRoute::kRoadEdge;
    if (!leftFits && !rightFits) {
        return hit.Distance < kFlipDistance;
    }
    const bool goLeft = leftFits && (!rightFits || std::abs(left - line) <= std::abs(right - line));
    m_dodge = goLeft ? left : right;
    m_dodgeUntil = now + kDodgeHold;
    return false;
}

// In the road's frame; the spots are sorted so that the physics' order of reporting them never matters,
// and a pursuer made of several colliders counts once.
void Autopilot::See(const engine::Transform& car, Vector2 anchor) {
    m_pursuers.clear();
    static const engine::LayerMask enemies = engine::Layers::Mask({"Enemy"});
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(car.Position(), kPursuerSearch, enemies)) {
        const engine::GameObject& pursuer = collider->GetGameObject();
        if (pursuer.CompareTag("Enemy")) {
            m_pursuers.push_back(OnRoad(car, pursuer.GetTransform().Position(), anchor));
        }
    }
    m_pickups.clear();
    if (m_patch) {
        for (const engine::Transform* child : m_patch->GetTransform().Children()) {
            if (child->GetGameObject().GetComponent<game::BasePickupController>()) {
                m_pickups.push_back(OnRoad(car, child->Position(), anchor));
            }
        }
    }
    auto order = [](const RoadSpot& a, const RoadSpot& b) {
        return a.Along != b.Along ? a.Along < b.Along : a.Across < b.Across;
    };
    std::sort(m_pursuers.begin(), m_pursuers.end(), order);
    m_pursuers.erase(std::unique(m_pursuers.begin(), m_pursuers.end(),
                                 [](const RoadSpot& a, const RoadSpot& b) {
                                     return a.Along == b.Along && a.Across == b.Across;
                                 }),
                     m_pursuers.end());
    std::sort(m_pickups.begin(), m_pickups.end(), order);
}

RoadSpot Autopilot::OnRoad(const engine::Transform& car, Vector3 point, Vector2 anchor) const {
    return {glm::dot(Ground(point) - Ground(car.Position()), m_route.Heading()),
            m_route.Lateral(Ground(point), anchor)};
}

// A car without the ability cannot flip; the autopilot then never counts on it.
bool Autopilot::AbilityCharged(const engine::Transform& car) {
    const auto* ability = car.GetGameObject().GetComponent<game::VehicleAbilityController>();
    return ability && ability->CanFlip();
}

void Autopilot::Steer(const engine::Transform& car, Vector2 anchor, double now) {
    See(car, anchor);
    const Vector2 position = Ground(car.Position());
    AutopilotSituation situation;
    situation.CarAcross = m_route.Lateral(position, anchor);
    situation.Lane = m_route.LaneOffset();
    situation.Pursuers = m_pursuers;
    situation.Pickups = m_pickups;
    situation.CanFlip = AbilityCharged(car);
    m_choice = AutopilotDecision::Choose(situation);
    for (const RoadSpot& pickup : m_pickups) {
        if (!AutopilotDecision::Guarded(pickup, m_pursuers) &&
            m_route.Prefer(pickup.Along, pickup.Across, position, anchor, kTurnReach)) {
            break;
        }
    }
    const bool blocked = Look(car, anchor, now, m_choice.Across);
    const bool forFun = m_pursuers.empty() && now >= m_nextFlip;
    if (now >= m_flipUntil && (m_choice.Flip || blocked || forFun)) {
        m_flipUntil = now + kFlipHold;
        if (forFun) {
            m_nextFlip = now + static_cast<double>(std::uniform_int_distribution<int>(
                                   kFlipSpacingMin, kFlipSpacingMax)(m_random));
        }
        m_flips += 1;
    }
    if (now < m_flipUntil) {
        Press(true, true);
        return;
    }
    const float across = now < m_dodgeUntil ? m_dodge : m_choice.Across;
    const Vector2 toAim = m_route.Aim(position, anchor, across - m_route.LaneOffset()) - position;
    Vector2 heading = Ground(car.Forward());
    if (glm::length(heading) < 0.1f) {
        Press(false, false);
        return;
    }
    heading = glm::normalize(heading);
    const Vector2 carRight{heading.y, -heading.x};
    const float angle = std::atan2(glm::dot(toAim, carRight), glm::dot(toAim, heading));
    Press(angle<-kAimDeadband, angle> kAimDeadband);
}

// Only changes are raised, as the HUD's controls do on press and release.
void Autopilot::Press(bool left, bool right) {
    if (left != m_left) {
        m_left = left;
        Events::LeftButtonDown(left);
    }
    if (right != m_right) {
        m_right = right;
        Events::RightButtonDown(right);
    }
}

// As on the continue view, then the results view: one continue a run, then a fresh start.
void Autopilot::OnGameLose() {
    StartRoutine(m_continued ? Restart() : TakeTheContinue());
    m_continued = true;
}

void Autopilot::OnGameWon() {
    StartRoutine(Restart());
}

void Autopilot::OnGameStart() {
    m_route.Leave();
    m_patch = {};
    m_continued = false;
}

// What the restart buttons of the results and win views do.
engine::Routine Autopilot::Restart() {
    co_await engine::Wait::Realtime(kRestartDelay);
    Events::DoFireGameRestart();
}

// What the continue view does once its rewarded advertisement has been watched.
engine::Routine Autopilot::TakeTheContinue() {
    co_await engine::Wait::Realtime(kContinueDelay);
    Events::DoFireGameContinueRewarded();
}

} // namespace app
