/*
 * Puts a car into a development scene, starts the run and steers by a timed course until the
 * player takes over. Once PlaceVehicle has set m_running, Update picks the controls each frame and
 * Press raises their changes on the hub. The driver listens to the same button events it raises,
 * and m_raising tells its own from the player's. It also reports the car's position and the
 * obstacles hit, and restarts the run after a fall.
 */
#include "dev/SandboxDriver.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/Item.h"
#include "game/data/ResourceLoader.h"
#include "game/data/ShopConfig.h"
#include "game/vehicle/VehicleEffectsController.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

#include <fmt/core.h>

#include <memory>

namespace dev {

using game::Events;

// Writes down every obstacle the car reacts to, beside the car's own effects controller.
class SandboxDriver::ObstacleLog : public engine::Component {
public:
    engine::Ref<SandboxDriver> Driver;

    std::string_view TypeName() const override { return "SandboxDriver::ObstacleLog"; }
    void OnCollisionEnter(const engine::Collision& collision) override {
        auto* effects = GetComponent<game::VehicleEffectsController>();
        const std::string& tag = collision.Collider->GetGameObject().Tag();
        // The tag is recorded only when the effects controller would react to it, so contact with
        // plain ground or scenery it ignores stays out of the report.
        if (Driver && effects && effects->CanInteract(tag)) {
            Driver->m_obstaclesHit.push_back(tag);
        }
    }
};

void CourseLeg::Describe(engine::FieldVisitor& v) {
    v.Field("Seconds", Seconds);
    v.Field("Left", Left);
    v.Field("Right", Right);
}

void SandboxDriver::Describe(engine::FieldVisitor& v) {
    v.AssetField("Vehicle", Vehicle);
    v.Field("Camera", Camera);
    v.Field("Course", Course);
}

void SandboxDriver::OnEnable() {
    Subscribe(true);
}

void SandboxDriver::OnDisable() {
    Subscribe(false);
}

void SandboxDriver::Subscribe(bool add) {
    Events::OnChangeTarget.SetSubscribed({this, &SandboxDriver::OnChangeTarget}, add);
    Events::OnLeftButtonDown.SetSubscribed({this, &SandboxDriver::OnLeftButtonDown}, add);
    Events::OnRightButtonDown.SetSubscribed({this, &SandboxDriver::OnRightButtonDown}, add);
}

void SandboxDriver::Start() {
    StartRoutine(PlaceVehicle());
}

// The shop catalogue arrives a few frames after the scene; a car placed before it would not be the
// player's selected one.
engine::Routine SandboxDriver::PlaceVehicle() {
    // The wait is capped at 30 frames; after that the scene's own Vehicle path is used, as it is
    // when the catalogue has no selected item.
    for (int frame = 0; frame < 30 && !game::Configs::ShopConfig; ++frame) {
        co_await engine::Wait::NextFrame();
    }
    const game::Item* selected =
        game::Configs::ShopConfig ? game::Configs::ShopConfig->GetLastSelectedItem() : nullptr;
    const std::string path = selected ? selected->ItemPrefab.ResourcePath : Vehicle;
    struct Delivery {
        game::AssetPtr Asset;
        bool Arrived = false;
    };
    // The callback shares ownership of the delivery, so it can still write its result if this
    // routine has ended by then. Arrived is separate from Asset because a failed load delivers
    // null, which must end the wait too.
    auto delivery = std::make_shared<Delivery>();
    game::ResourceLoader::Load<engine::GameObject>(path, [delivery](game::AssetPtr asset) {
        delivery->Asset = std::move(asset);
        delivery->Arrived = true;
    });
    while (!delivery->Arrived) {
        co_await engine::Wait::NextFrame();
    }
    const game::AssetPtr& vehicle = delivery->Asset;
    if (!vehicle) {
        engine::Log::Error("{}: no vehicle template \"{}\"", DebugName(), path);
        co_return;
    }
    engine::Transform& at = GetTransform();
    engine::GameObject* car = engine::Instantiate(*vehicle, at.Parent(), at.Position(), at.Rotation());
    if (!car) {
        co_return;
    }
    if (auto* effects = car->GetComponentInChildren<game::VehicleEffectsController>()) {
        // ObstacleLog looks for the effects controller on its own object, so it has to be added to
        // the object that holds it, which may be a child of the car.
        effects->GetGameObject().AddComponent<ObstacleLog>().Driver = this;
    }
    // Set before the game start is fired, so that the course counts its seconds from that moment.
    // Until then, or if no car could be placed, Update raises no controls.
    m_running = true;
    m_startTime = engine::Time::SinceStart();
    Events::DoFireGameStart();
}

void SandboxDriver::OnChangeTarget(engine::Transform* target) {
    if (Camera) {
        Camera->Follow = target;
        Camera->LookAt = target;
    }
}

void SandboxDriver::OnLeftButtonDown(bool) {
    HandOver(m_left, m_right, &Events::RightButtonDown);
}

void SandboxDriver::OnRightButtonDown(bool) {
    HandOver(m_right, m_left, &Events::LeftButtonDown);
}

// The control just pressed belongs to the player now; the other one, if the course held it, is let go
// so the two are not held together (which would flip the car).
void SandboxDriver::HandOver(bool& pressed, bool& other, void (*raiseOther)(bool)) {
    // An event this driver raised itself comes straight back here and must not count as the
    // player's.
    if (m_raising) {
        return;
    }
    m_playerSteers = true;
    // Cleared without raising a release, since the player is now using this control. For example,
    // if the course holds right and the player presses left, m_right is cleared and
    // RightButtonDown(false) is raised, while left stays as the player has it.
    pressed = false;
    if (other) {
        other = false;
        Raise(raiseOther, false);
    }
}

void SandboxDriver::Update() {
    // Runs before the state check, so reporting and the fall check go on while the game is not in
    // its Start state.
    Watch();
    if (!m_running || Events::GetGameState() != game::GameState::Start) {
        return;
    }
    // Both start as released, so a path through Controls that sets neither lets go of whatever was
    // held.
    bool left = false;
    bool right = false;
    Controls(left, right);
    Press(left, right);
}

void SandboxDriver::Controls(bool& left, bool& right) {
    if (!m_hudKeys.InUse(GetWorld())) {
        using engine::Input;
        using engine::Key;
        const bool keyLeft = Input::GetKey(Key::Left) || Input::GetKey(Key::A);
        const bool keyRight = Input::GetKey(Key::Right) || Input::GetKey(Key::D);
        // Once set, this stays set: the first steering key ends the course for the rest of this
        // component's life, even after the key is released.
        m_playerSteers = m_playerSteers || keyLeft || keyRight;
        if (m_playerSteers) {
            left = keyLeft;
            right = keyRight;
            return;
        }
    } else if (m_playerSteers) {
        return; // the HUD's controls carry the player's steering; this driver holds nothing
    }
    CourseAt(engine::Time::SinceStart() - m_startTime, left, right);
}

void SandboxDriver::CourseAt(double seconds, bool& left, bool& right) const {
    for (const CourseLeg& leg : Course) {
        // Each leg's length is taken off the time until the rest falls inside a leg. With legs of
        // 2 s and 3 s, 2.5 s passes the first, leaves 0.5 s and picks the second; exactly 2 s also
        // picks the second. Past the last leg nothing is held.
        if (seconds < leg.Seconds) {
            left = leg.Left;
            right = leg.Right;
            return;
        }
        seconds -= leg.Seconds;
    }
}

// Only changes are raised, as the HUD's controls do on press and release.
void SandboxDriver::Press(bool left, bool right) {
    if (left != m_left) {
        // Stored before raising, so listeners that run during the call find the new state in
        // place.
        m_left = left;
        Raise(&Events::LeftButtonDown, left);
    }
    if (right != m_right) {
        m_right = right;
        Raise(&Events::RightButtonDown, right);
    }
}

void SandboxDriver::Raise(void (*raise)(bool), bool down) {
    // The flag covers only listeners that run inside the call, which is what HandOver relies on.
    m_raising = true;
    raise(down);
    m_raising = false;
}

// Read in Update, where transforms hold the simulated poses (later in the frame they are drawn ones).
void SandboxDriver::Watch() {
    const engine::Transform* player = Events::GetPlayerTransform();
    if (!player) {
        return;
    }
    RestartWhenFallen(player->Position().y);
    Report(*player);
}

// The ground is finite and the course, left alone, runs off its edge.
void SandboxDriver::RestartWhenFallen(float height) {
    // The limit is measured from this object's own height, where the car was placed. The flag
    // keeps the restart from being fired again in the following frames, while the car is still
    // below the limit.
    if (m_fallen || height > GetTransform().Position().y - kFallDepth) {
        return;
    }
    m_fallen = true;
    engine::Log::Info("Sandbox: the car fell off the ground; the run starts again");
    Events::DoFireGameRestart();
}

void SandboxDriver::Report(const engine::Transform& player) {
    const engine::Vector3 p = player.Position();
    engine::RunReport::Set("car_position", fmt::format("[{:.3f},{:.3f},{:.3f}]", p.x, p.y, p.z));
    std::string hits = "[";
    for (const std::string& tag : m_obstaclesHit) {
        // The text holds only the opening bracket before the first tag, so a size above 1 means a
        // comma is due: tags A and B give ["A","B"], and no hits give [].
        hits += (hits.size() > 1 ? ",\"" : "\"") + tag + "\"";
    }
    engine::RunReport::Set("obstacles_hit", hits + "]");
}

} // namespace dev
