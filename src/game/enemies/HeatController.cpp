#include "game/enemies/HeatController.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/HeatConfig.h"
#include "game/data/ResourceLoader.h"
#include "game/enemies/RadialSpawner.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr engine::Vector3 kDown{0.0f, -1.0f, 0.0f};

// Facing from the player towards the world's origin, level: the player's height above the origin must
// not tip a pursuer nose down, which it would right after the origin has moved to the player.
engine::Quaternion FacingFrom(engine::Vector3 player) {
    const engine::Vector3 ahead{-player.x, 0.0f, -player.z};
    return ahead.x == 0.0f && ahead.z == 0.0f ? engine::kIdentityRotation : engine::LookRotation(ahead);
}

} // namespace

void HeatController::Describe(engine::FieldVisitor& v) {
    v.Field("m_mask", m_mask);
}

void HeatController::Awake() {
    std::string unknown;
    m_layers = engine::Layers::Mask(m_mask, unknown);
    if (!unknown.empty()) {
        engine::Log::Error("{}: m_mask names no layer {}; those block no spawn point", DebugName(), unknown);
    }
}

void HeatController::OnEnable() {
    Subscribe(true);
}

void HeatController::OnDisable() {
    Subscribe(false);
}

void HeatController::Subscribe(bool add) {
    auto flow = [add](HandlerList<void()>& list, const Delegate<void()>& handler) {
        list = add ? list + handler : list - handler;
    };
    flow(Events::OnGameStart, {this, &HeatController::OnGameStart});
    flow(Events::OnGameContinueRewarded, {this, &HeatController::OnGameStart});
    flow(Events::OnGameLose, {this, &HeatController::OnGameLose});
    flow(Events::OnReturnToHome, {this, &HeatController::OnGameLose});
    flow(Events::OnGameWon, {this, &HeatController::OnGameWon});
    Events::OnUpdateKillCount.SetSubscribed({this, &HeatController::OnUpdateKillCount}, add);
    Events::OnGetHeatLevel.SetSubscribed({this, &HeatController::GetHeatLevel}, add);
    Events::OnGetCurrentHeatData.SetSubscribed({this, &HeatController::GetCurrentHeat}, add);
}

const HeatData& HeatController::GetHeatData(int index) {
    const HeatConfig& config = Configs::Get(Configs::HeatConfig);
    const int levels = config.GetMaxHeatLevel();
    // With no levels the configuration's own lookup reports the fault.
    return config.GetHeatData(levels > 0 ? index % levels : index);
}

const HeatData* HeatController::GetCurrentHeat() const {
    return m_heatIndex < 0 ? nullptr : &GetHeatData(m_heatIndex);
}

void HeatController::RemoveHeat() {
    m_heatIndex = -1;
    m_prevHeatIndex = -1;
    m_killCount = 0;
    m_totalKills = 0;
    Events::RemoveHeat();
    for (const engine::Ref<engine::GameObject>& enemy : m_spawnedEnemies) {
        if (enemy) {
            GetWorld().Destroy(*enemy);
        }
    }
    m_spawnedEnemies.clear();
}

// The arming is not called off by a loss or a return home in the meantime.
void HeatController::OnGameStart() {
    RemoveHeat();
    engine::Ref<HeatController> self(this);
    engine::Tweens::DelayedCall(
        kArmingSeconds,
        [self] {
            if (self && self->IsActiveAndEnabled()) {
                self->Arm();
            }
        },
        engine::UpdateClock::Real);
}

// Heat cleared by a start or continue that came while the chase still ran (no loss before it) waits for
// its arming like any other: there is no level to count kills towards or to spawn from until then.
bool HeatController::IsChasing() const {
    return m_start && m_heatIndex >= 0;
}

void HeatController::OnGameLose() {
    m_start = false;
}

// A won run is over: the chase ends and its pursuers go, so none wrecks the car behind the win.
void HeatController::OnGameWon() {
    m_start = false;
    RemoveHeat();
}

// One chain at a time: a second arming (a new start within the delay) restarts it instead of doubling it.
void HeatController::Arm() {
    m_start = true;
    m_killCount = 0;
    ChangeHeatLevel(m_heatIndex + 1);
    if (m_chain) {
        StopRoutine(m_chain);
    }
    m_chain = StartRoutine(SpawnChain());
}

void HeatController::ChangeHeatLevel(int index) {
    m_prevHeatIndex = m_heatIndex;
    m_heatIndex = index;
    engine::Log::Info("Heat: {}", index);
    Events::ChangeHeatLevel(index + 1);
}

void HeatController::IncreaseHeat() {
    if (!m_start) {
        return;
    }
    m_killCount = 0;
    ChangeHeatLevel(m_heatIndex + 1);
}

void HeatController::DecreaseHeat() {
    if (m_heatIndex - 1 < 0) {
        RemoveHeat();
    } else {
        ChangeHeatLevel(m_heatIndex - 1);
    }
}

// The report does not say which pursuer died, so the newest entry goes, alive or not; from then on this
// controller neither counts it, nor keeps others away from it, nor destroys it. The level rises one kill
// before the count reaches MaxKillCount.
void HeatController::OnUpdateKillCount(int) {
    if (!IsChasing()) {
        return;
    }
    m_killCount += 1;
    m_totalKills += 1;
    const int maxKillCount = GetHeatData(m_heatIndex).MaxKillCount;
    if (!m_spawnedEnemies.empty()) {
        m_spawnedEnemies.pop_back();
    }
    if (m_killCount + 1 >= maxKillCount) {
        m_killCount = 0;
        ChangeHeatLevel(m_heatIndex + 1);
    }
}

// A pass about once a second of game time plus a frame; none while game time stands still.
engine::Routine HeatController::SpawnChain() {
    while (true) {
        co_await engine::Wait::Seconds(kSpawnInterval);
        if (!m_start) {
            m_chain = {};
            co_return;
        }
        if (IsChasing()) {
            SpawnEnemies();
        }
        co_await engine::Wait::EndOfFrame();
    }
}

void HeatController::SpawnEnemies() {
    std::erase_if(m_spawnedEnemies, [](const engine::Ref<engine::GameObject>& enemy) { return !enemy; });
    const HeatData& heat = GetHeatData(m_heatIndex);
    const int alive = static_cast<int>(m_spawnedEnemies.size());
    engine::Transform* player = Events::GetPlayerTransform();
    if (alive > heat.MaxEnemyUnits || !player) {
        return;
    }
    const int wanted = heat.MaxEnemyUnits - alive;
    CollectValidPoints(player->Position());
    const int count = std::min(wanted, static_cast<int>(m_points.size()));
    if (heat.EnemyPrefab.IsNullOrEmpty()) {
        return;
    }
    engine::Ref<HeatController> self(this);
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 point = m_points[static_cast<size_t>(i)];
        ResourceLoader::Load<engine::GameObject>(heat.EnemyPrefab.ResourcePath,
                                                 [self, point](const AssetPtr& enemy) {
                                                     if (self && enemy) {
                                                         self->SpawnEnemy(*enemy, point);
                                                     }
                                                 });
    }
}

void HeatController::CollectValidPoints(engine::Vector3 player) {
    RadialSpawner::FillPointsInRadius(kSpawnRadius, GetHeatData(m_heatIndex).MaxEnemyUnits, player, 0.0f,
                                      1.0f, m_points);
    std::erase_if(m_points, [this](engine::Vector3 p) { return !IsSpawnable(p) || !IsSpaced(p); });
}

bool HeatController::IsSpawnable(engine::Vector3 point) const {
    engine::RaycastHit hit;
    return !engine::Physics::SphereCast(point + engine::Vector3{0.0f, kBlockCastHeight, 0.0f}, kBlockRadius,
                                        kDown, std::numeric_limits<float>::infinity(), m_layers, hit);
}

bool HeatController::IsSpaced(engine::Vector3 point) const {
    return std::all_of(m_spawnedEnemies.begin(), m_spawnedEnemies.end(),
                       [point](const engine::Ref<engine::GameObject>& enemy) {
                           if (!enemy) {
                               return false;
                           }
                           const engine::Vector3 at = enemy->GetTransform().Position();
                           return std::hypot(at.x - point.x, at.z - point.z) >= kSpacing;
                       });
}

// Under the player's parent, so pursuers go with the player's level; facing the way from the player
// towards the origin.
void HeatController::SpawnEnemy(const engine::Asset& enemy, engine::Vector3 point) {
    engine::Transform* player = Events::GetPlayerTransform();
    engine::Transform* parent = player ? player->Parent() : nullptr;
    const engine::Quaternion facing = player ? FacingFrom(player->Position()) : engine::kIdentityRotation;
    if (engine::GameObject* created = engine::Instantiate(enemy, parent, point, facing)) {
        m_spawnedEnemies.emplace_back(created);
        Events::EnemySpawned(created);
    }
}

} // namespace game
