#pragma once

#include "game/vehicle/VehicleTestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/math/Types.h"

namespace game {
class ArcadeAiVehicleController;
class EnemyEffectsController;
class SirenController;
} // namespace game

// The parts of one instantiated test pursuer.
struct TestPursuer {
    engine::GameObject* Root = nullptr;
    engine::GameObject* Body = nullptr;
    game::ArcadeAiVehicleController* Driver = nullptr;
    game::EnemyEffectsController* Effects = nullptr;
    game::SirenController* Siren = nullptr;

    engine::Vector3 Position() const;
};

// A vehicle test world with a small pursuer template ("Enemies/TestPursuer": a hull on the body, the
// chase, effects and siren, deadly tags "Player", "Enemy" and "Rock", an "Effects/TestBoom" explosion
// tagged "Effect", sirens "Sounds/TestNormal" and "Sounds/TestFast"), counting the kills the hub hears.
class PursuerTestWorld : public VehicleTestWorld {
protected:
    PursuerTestWorld();
    ~PursuerTestWorld() override;

    // A pursuer standing at `at`, heading `yaw` degrees from +z.
    TestPursuer Place(engine::Vector3 at, float yaw = 0.0f);
    // A marker the hub answers as the player from now on; null answers nobody.
    void AnswerPlayer(engine::GameObject* player);
    int Explosions() const;

    int Kills = 0;
    engine::GameObject* Player = nullptr;

private:
    void OnUpdateKillCount(int kills) { Kills += kills; }
    engine::Transform* PlayerTransform();

    bool m_answering = false;
};
