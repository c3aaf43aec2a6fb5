#include "game/core/ScoresController.h"

#include "game/core/AbilityData.h"
#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/Prefs.h"
#include "game/data/RoundingNumbers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {
namespace {

// Sums stop at the ends of the 32-bit range instead of wrapping to the other sign.
int ClampedSum(std::int64_t a, std::int64_t b) {
    return static_cast<int>(
        std::clamp<std::int64_t>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void ScoresController::OnEnable() {
    Subscribe(true);
}

void ScoresController::OnDisable() {
    Subscribe(false);
}

void ScoresController::Subscribe(bool add) {
    Events::OnGetKills.SetSubscribed({this, &ScoresController::GetKills}, add);
    Events::OnGetScores.SetSubscribed({this, &ScoresController::GetScores}, add);
    Events::OnGetCoins.SetSubscribed({this, &ScoresController::GetCoins}, add);
    Events::OnGetFlips.SetSubscribed({this, &ScoresController::GetFlips}, add);
    Events::OnGetValue.SetSubscribed({this, &ScoresController::GetValue}, add);
    Events::OnGetValueFormatted.SetSubscribed({this, &ScoresController::GetValueFormatted}, add);
    Events::OnSetValue.SetSubscribed({this, &ScoresController::SetValue}, add);
    Events::OnUpdateKillCount.SetSubscribed({this, &ScoresController::OnUpdateKillCount}, add);
    Events::OnActivateAbility.SetSubscribed({this, &ScoresController::OnActivateAbility}, add);
    Events::OnIncreaseStars.SetSubscribed({this, &ScoresController::OnIncreaseStars}, add);

    const Delegate<void()> start(this, &ScoresController::OnGameStart);
    const Delegate<void()> lose(this, &ScoresController::OnGameLose);
    Events::OnGameStart = add ? Events::OnGameStart + start : Events::OnGameStart - start;
    Events::OnGameLose = add ? Events::OnGameLose + lose : Events::OnGameLose - lose;
}

// Every read logs "<name> Value: <value>".
int ScoresController::GetValue(Value key) const {
    return Prefs::GetInt(engine::EnumName(key), 0, true);
}

// Stores and notifies every time, even when the value is unchanged.
void ScoresController::SetValue(Value key, int value) {
    Prefs::SetInt(engine::EnumName(key), value);
    Events::ValueChanged(key, value);
}

std::string ScoresController::GetValueFormatted(Value key) const {
    return Configs::Get(Configs::RoundingNumbers).GetRounded(GetValue(key));
}

void ScoresController::OnGameStart() {
    m_coins = 0;
    m_flips = 0;
    m_killCount = 0;
    m_currentScores = 0;
}

// Runs at every loss: a run continued and lost again pays out its whole count again.
void ScoresController::OnGameLose() {
    SetValue(Value::Coin, ClampedSum(GetValue(Value::Coin), m_coins));
}

void ScoresController::OnUpdateKillCount(int kill) {
    m_killCount = ClampedSum(m_killCount, kill);
    m_currentScores = ClampedSum(m_currentScores, std::int64_t{kScorePerKill} * kill);
    m_coins = ClampedSum(m_coins, std::int64_t{kCoinsPerKill} * kill);
}

void ScoresController::OnActivateAbility(const AbilityData& data) {
    if (data.Ability == Ability::Flip) {
        m_flips = ClampedSum(m_flips, 1);
    }
}

// The stored value becomes the amount just picked up; it is not added up.
void ScoresController::OnIncreaseStars(int stars) {
    SetValue(Value::Stars, stars);
}

} // namespace game
