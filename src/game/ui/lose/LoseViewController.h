#pragma once

#include "game/data/Enums.h"
#include "game/ui/BaseUiViewController.h"
#include "game/ui/MenuKeys.h"
#include "game/ui/lose/CoinCountUp.h"
#include "game/ui/lose/LoseViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

#include <any>
#include <string>

namespace game {

// The results of a lost run: its figures, a new best score recorded with a celebration, the progress
// towards the next vehicle earned by score (unlocked and selected once the best score reaches its
// cost), and coins for a rewarded advertisement that fly into the header. Restart plays the level
// again; close (or the back key) goes home.
class LoseViewController : public BaseUiViewController<LoseViewRefs> {
    ENGINE_COMPONENT(LoseViewController)

public:
    static constexpr float kRecordDelay = 2.5f;          // game seconds from the new best to its banner
    static constexpr float kRecordParticlesDelay = 0.5f; // game seconds from the banner to its confetti
    static constexpr float kProgressDelay = 1.5f;        // game seconds from showing to the bar's fill
    static constexpr float kFillSeconds = 1.0f;
    static constexpr float kUnlockCelebrationDelay = 2.5f; // game seconds from the fill's start
    static constexpr float kMaximizeDelay = 1.0f;          // game seconds from the celebration
    static constexpr float kHighlightDelay = 1.0f;         // real seconds from the fill's end

    int m_adReward = 100; // coins for the rewarded advertisement
    int m_tempCoins = 0;  // the coin total the header shows

    void Describe(engine::FieldVisitor& v) override;
    // The argument is not used.
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void ShowRunFigures(int currentScores);
    void ShowProgressionItem(int bestScores);
    void ShowHeader();
    engine::Routine NewBestScore(int currentScores, int bestScores);
    engine::Routine UnlockProgress(std::string key, int cost);
    void FillProgressBar(const std::string& key, float progress);
    void OnProgressFilled(const std::string& key, float progress);
    void UnlockAndSelect(const std::string& key);

    void OnRestartClicked();
    void OnCloseClicked();
    void OnUnlockClicked();
    void OnUnlockWatched(bool watched);
    void OnRewardedVideoClicked();
    void OnCoinsWatched(bool watched);
    void OnFirstCoinArrived();
    void OnCoinArrived();
    void OnLastCoinArrived();
    void OnValueChanged(Value key, int value);
    void OnBackKey();
    void WriteHeaderCoins(int coins);
    void Listen(bool add);

    engine::Tween m_headerCoinTextTween;
    engine::Tween m_fillTween;
    engine::Tween m_barShake;
    CoinCountUp m_countUp;
    bool m_coinsPaid = false;     // this showing's reward has been paid
    bool m_coinsInFlight = false; // the header counts up with the particles, not with the store
    BackKeyGate m_backKey{View::Lose};
};

} // namespace game
