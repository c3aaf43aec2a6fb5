#include "GameSceneWorld.h"

#include "app/ChaseLog.h"
#include "game/core/Events.h"
#include "game/enemies/EnemyEffectsController.h"
#include "game/enemies/HeatController.h"
#include "game/ui/hud/HudViewRefs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UiImage.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using game::Events;

// Writes down the chase as the hub carries it: where pursuers come in, kills, and rams (a kill at once
// followed by the ram's damage, as a pursuer wrecked on the player reports them).
class ChaseSpy {
public:
    std::vector<float> SpawnDistances; // from the player, over the ground
    int Kills = 0;
    int Rams = 0;
    int HeatShown = 0; // the last level announced to the HUD, 1-based

    ChaseSpy() { Listen(true); }
    ~ChaseSpy() { Listen(false); }
    ChaseSpy(const ChaseSpy&) = delete;
    ChaseSpy& operator=(const ChaseSpy&) = delete;

private:
    void Listen(bool add) {
        Events::OnEnemySpawned.SetSubscribed({this, &ChaseSpy::OnEnemySpawned}, add);
        Events::OnUpdateKillCount.SetSubscribed({this, &ChaseSpy::OnUpdateKillCount}, add);
        Events::OnDealDamage.SetSubscribed({this, &ChaseSpy::OnDealDamage}, add);
        Events::OnChangeHeatLevel.SetSubscribed({this, &ChaseSpy::OnChangeHeatLevel}, add);
        Events::OnRemoveHeat.SetSubscribed({this, &ChaseSpy::OnRemoveHeat}, add);
    }
    void OnEnemySpawned(engine::GameObject* enemy) {
        const engine::Transform* player = Events::GetPlayerTransform();
        if (enemy && player) {
            const engine::Vector3 d = enemy->GetTransform().Position() - player->Position();
            SpawnDistances.push_back(std::hypot(d.x, d.z));
        }
    }
    void OnUpdateKillCount(int kills) {
        Kills += kills;
        m_justKilled = true;
    }
    void OnDealDamage(float damage) {
        Rams += m_justKilled && damage == game::EnemyEffectsController::kRamDamage ? 1 : 0;
        m_justKilled = false;
    }
    void OnChangeHeatLevel(int level) { HeatShown = level; }
    void OnRemoveHeat() { HeatShown = 0; }

    bool m_justKilled = false;
};

class ChaseFlowTest : public GameSceneWorld {
protected:
    int LitStars() const {
        int lit = 0;
        const auto* hud = TheWorld->FindObjectOfType<game::HudViewRefs>();
        for (const auto& star : hud ? hud->HeatStars : std::vector<engine::Ref<engine::UiImage>>{}) {
            lit += star && star->Color.a > 0.99f ? 1 : 0;
        }
        return lit;
    }
    app::ChaseLog* Chase() const { return TheWorld->FindObjectOfType<app::ChaseLog>(); }
};

// The real game scene with the autopilot driving: pursuers come in around the player, ram it and shoot
// it, die, and their kills raise the heat, which the HUD shows as stars.
TEST_F(ChaseFlowTest, PursuersChaseRamShootDieAndRaiseTheHeatOnTheHud) {
    ChaseSpy spy;
    Open(3, "Canyon");
    for (int frame = 0; frame < 600 && !Player(); ++frame) {
        Frames(1);
    }
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(LitStars(), 0);
    EXPECT_EQ(Events::GetHeatLevel(), -1);
    Seconds(game::HeatController::kArmingSeconds + 0.1);
    EXPECT_EQ(Events::GetHeatLevel(), 0);

    app::ChaseLog* chase = Chase();
    ASSERT_NE(chase, nullptr);
    auto done = [&] { return spy.Rams >= 1 && chase->Hits() >= 1 && spy.HeatShown >= 3; };
    for (int second = 0; second < 240 && !done(); ++second) {
        Seconds(1.0);
    }
    EXPECT_GE(spy.Rams, 1);
    EXPECT_GE(chase->Hits(), 1);
    EXPECT_GE(chase->ShotsFired(), chase->Hits());
    EXPECT_GE(spy.HeatShown, 3);
    EXPECT_GE(spy.Kills, 3);
    EXPECT_EQ(chase->Kills(), spy.Kills);
    EXPECT_GT(chase->DamageTaken(), 0.0f);
    ASSERT_FALSE(spy.SpawnDistances.empty());
    for (float distance : spy.SpawnDistances) {
        EXPECT_NEAR(distance, game::HeatController::kSpawnRadius, 20.0f);
    }

    // With the game clock stopped no more kills come, and once the stars' blink has settled the HUD
    // lights one star per level (five at most).
    engine::Time::SetTimeScale(0.0f);
    const int shown = spy.HeatShown;
    Seconds(4.0);
    engine::Time::SetTimeScale(1.0f);
    ASSERT_EQ(spy.HeatShown, shown);
    EXPECT_EQ(LitStars(), std::min(shown, 5));
}

} // namespace
