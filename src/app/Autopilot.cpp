#include "app/Autopilot.h"

#include "game/core/Events.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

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
    const game::Delegate<void()> lose(this, &Autopilot::OnGameLose);
    Events::OnGameLose = add ? Events::OnGameLose + lose : Events::OnGameLose - lose;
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

bool Autopilot::Look(const engine::Transform& car, Vector2 anchor, double now) {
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
        if (now > m_dodgeUntil) {
            m_shift = 0.0f;
        }
        return false;
    }
    const float lane = m_route.LaneOffset() + m_shift;
    const float obstacle = m_route.Lateral(Ground(hit.Collider->GetTransform().Position()), anchor);
    if (std::abs(obstacle - lane) >= kClearance) {
        return false; // beside the lane, or the sweep caught it while turning
    }
    const float left = obstacle - kClearance;
    const float right = obstacle + kClearance;
    const bool leftFits = left >= -AutopilotRoute::kRoadEdge;
    const bool rightFits = right <= AutopilotRoute::kRoadEdge;
    if (!leftFits && !rightFits) {
        return hit.Distance < kFlipDistance;
    }
    const bool goLeft = leftFits && (!rightFits || std::abs(left - lane) <= std::abs(right - lane));
    m_shift = (goLeft ? left : right) - m_route.LaneOffset();
    m_dodgeUntil = now + kDodgeHold;
    return false;
}

void Autopilot::Steer(const engine::Transform& car, Vector2 anchor, double now) {
    const bool blocked = Look(car, anchor, now);
    if (now >= m_flipUntil && (blocked || now >= m_nextFlip)) {
        m_flipUntil = now + kFlipHold;
        m_nextFlip = now + static_cast<double>(std::uniform_int_distribution<int>(kFlipSpacingMin,
                                                                                  kFlipSpacingMax)(m_random));
        m_flips += 1;
    }
    if (now < m_flipUntil) {
        Press(true, true);
        return;
    }
    const Vector2 position = Ground(car.Position());
    const Vector2 toAim = m_route.Aim(position, anchor, m_shift) - position;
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

void Autopilot::OnGameLose() {
    StartRoutine(TakeTheContinue());
}

// What the continue view does once its rewarded advertisement has been watched.
engine::Routine Autopilot::TakeTheContinue() {
    co_await engine::Wait::Realtime(kContinueDelay);
    Events::DoFireGameContinueRewarded();
}

} // namespace app
