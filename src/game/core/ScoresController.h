#pragma once

#include "game/data/Enums.h"

#include "engine/assets/ComponentRegistry.h"

#include <string>

namespace game {

struct AbilityData;

// Counts the current run (kills, score, coins, flips) and is the one gateway to the stored values:
// everybody else reads and writes them through the hub's GetValue and SetValue.
class ScoresController : public engine::Component {
    ENGINE_COMPONENT(ScoresController)

public:
    static constexpr int kScorePerKill = 10;
    static constexpr int kCoinsPerKill = 5;

    void OnEnable() override;
    void OnDisable() override;

    int GetValue(Value key) const;
    void SetValue(Value key, int value);
    std::string GetValueFormatted(Value key) const;

    int GetKills() const { return m_killCount; }
    int GetScores() const { return m_currentScores; }
    int GetCoins() const { return m_coins; }
    int GetFlips() const { return m_flips; }

private:
    void OnGameStart();
    void OnGameLose();
    void OnUpdateKillCount(int kill);
    void OnActivateAbility(const AbilityData& data);
    void OnIncreaseStars(int stars);
    void Subscribe(bool add);

    int m_killCount = 0;
    int m_currentScores = 0;
    int m_coins = 0;
    int m_flips = 0;
};

} // namespace game
