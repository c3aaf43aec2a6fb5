/*
 * Runs the view shown after a lost run. Show clears what an earlier showing left running, writes
 * the run's figures and starts two routines: NewBestScore stores and celebrates a record, and
 * UnlockProgress fills the bar towards the next vehicle earned by score, which ends in
 * UnlockAndSelect if the score is enough. Reward coins take a path of their own: OnCoinsWatched
 * stores the new total at once, and the particle events then make the header climb to it. The
 * looping shakes are kept in members so that later steps can end them.
 */
#include "game/ui/lose/LoseViewController.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/Item.h"
#include "game/data/Prefs.h"
#include "game/data/ShopConfig.h"
#include "game/ui/ClickListeners.h"
#include "game/ui/GenericViewTransition.h"
#include "game/ui/ProgressViewTransition.h"
#include "game/ui/ThumbnailSprite.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiTweens.h"

#include <fmt/core.h>

namespace game {
namespace {

using engine::Tweens;

constexpr float kRecordPunchSeconds = 0.25f;
constexpr float kBarShakeStrength = 0.25f;
constexpr float kHeaderShakeStrength = 1.0f;
// The length of one pass, which EndlessShake then repeats.
constexpr float kShakeSeconds = 1.0f;
constexpr float kHeaderSettleSeconds = 0.5f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// For references to components, where the object that carries the widget is switched. A Ref to a
// GameObject fits both overloads, and the plain function above wins over the template.
template <class T> void SetActive(const engine::Ref<T>& widget, bool active) {
    if (widget) {
        widget->GetGameObject().SetActive(active);
    }
}

// A shake that keeps going, back and forth, until it is killed.
engine::Tween EndlessShake(engine::Transform& target, float strength) {
    return Tweens::ShakeScale(target, kShakeSeconds, strength, 10, 90.0f, true)
        .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
}

} // namespace

void LoseViewController::Describe(engine::FieldVisitor& v) {
    v.Field("m_adReward", m_adReward);
}

void LoseViewController::RegisterEvents() {
    Listen(true);
}

void LoseViewController::UnregisterEvents() {
    Listen(false);
}

// The coin particles are optional here, so a template without them still gets its buttons, value
// changes and back key.
void LoseViewController::Listen(bool add) {
    ListenClicks(this,
                 {{Refs().CloseButton, &LoseViewController::OnCloseClicked},
                  {Refs().UnlockButton, &LoseViewController::OnUnlockClicked},
                  {Refs().RestartButton, &LoseViewController::OnRestartClicked},
                  {Refs().RewardedVideoButton, &LoseViewController::OnRewardedVideoClicked}},
                 add);
    if (engine::UiParticles* coins = Refs().CoinsRewardParticles.Get()) {
        auto listen = [add](engine::HandlerList<void()>& moment, const engine::Delegate<void()>& handler) {
            // Adding or removing a handler yields a new list, which has to be assigned back to
            // take effect.
            moment = add ? moment + handler : moment - handler;
        };
        listen(coins->OnFirstArrived, {this, &LoseViewController::OnFirstCoinArrived});
        listen(coins->OnEachArrived, {this, &LoseViewController::OnCoinArrived});
        listen(coins->OnLastArrived, {this, &LoseViewController::OnLastCoinArrived});
    }
    Events::OnValueChanged.SetSubscribed({this, &LoseViewController::OnValueChanged}, add);
    ListenBackKey(*this, {this, &LoseViewController::OnBackKey}, add);
}

void LoseViewController::Show(const std::any&) {
    // The routines sit in timed waits and the fill ends in an unlock, so leftovers of an earlier
    // showing would otherwise act on this one.
    StopAllRoutines();
    m_fillTween.Kill();
    m_barShake.Kill(true);
    Events::DoShowInterstitial(nullptr);
    const int currentScores = Events::GetScores();
    // Read before NewBestScore starts, since that overwrites the stored value when the run set a
    // record.
    const int bestScores = Events::GetValue(Value::BestScore);
    ShowRunFigures(currentScores);
    Refs().Require(Refs().ItemProgressBar, "ItemProgressBar").SetFillAmount(0.0f);
    Refs().Require(Refs().RewardedCoinstext, "RewardedCoinstext").Content = fmt::format("+{0}", m_adReward);
    Refs().Require(Refs().RewardedVideoButton, "RewardedVideoButton").Interactable = true;
    // Together with the button made usable above, this allows one more payment in this showing.
    m_coinsPaid = false;
    SetActive(Refs().HighlightParticles, false);
    // Has to start before ShowHeader, which reads the stored best score and should find a new
    // record there.
    StartRoutine(NewBestScore(currentScores, bestScores));
    ShowProgressionItem(bestScores);
    ShowHeader();
    Refs().Require(Refs().ViewTransition, "ViewTransition").Show(true);
    m_backKey.Shown();
    CarryFocus(*this, Refs().RestartButton.Get());
}

void LoseViewController::ShowRunFigures(int currentScores) {
    Refs().Require(Refs().StatsEnemyKillText, "StatsEnemyKillText").Content =
        std::to_string(Events::GetKills());
    Refs().Require(Refs().StatsCurrentScoresText, "StatsCurrentScoresText").Content =
        std::to_string(currentScores);
    Refs().Require(Refs().StatsFlipsText, "StatsFlipsText").Content = std::to_string(Events::GetFlips());
    Refs().Require(Refs().StatsCoinsText, "StatsCoinsText").Content = std::to_string(Events::GetCoins());
}

// With every score-earned vehicle owned, the panel keeps what its template shows.
void LoseViewController::ShowProgressionItem(int bestScores) {
    const Item* item = Configs::Get(Configs::ShopConfig).GetScoresProgressionItem();
    if (!item) {
        return;
    }
    Refs().Require(Refs().ItemUnlockImage, "ItemUnlockImage").Sprite = ThumbnailSprite(item->Thumbnail);
    Refs().Require(Refs().UnlockButton, "UnlockButton").Interactable = bestScores >= item->Cost;
    // The routine takes the key by value. A coroutine keeps its own copy of such a parameter,
    // whereas a reference could dangle after the first wait.
    StartRoutine(UnlockProgress(item->Key(), item->Cost));
}

// The best score shown is the stored one, which a new record has already raised.
void LoseViewController::ShowHeader() {
    m_coinsInFlight = false;
    WriteHeaderCoins(Events::GetValue(Value::Coin));
    Refs().Require(Refs().HeaderTotalScoreText, "HeaderTotalScoreText").Content =
        std::to_string(Events::GetValue(Value::BestScore));
}

void LoseViewController::WriteHeaderCoins(int coins) {
    // Remembers the number on screen, which may lag behind the stored one; OnCoinsWatched starts
    // its count from here.
    m_tempCoins = coins;
    Refs().Require(Refs().HeaderTotalCoinsText, "HeaderTotalCoinsText").Content = std::to_string(coins);
}

// Only a score above the stored best is a record; an equal one is not.
engine::Routine LoseViewController::NewBestScore(int currentScores, int bestScores) {
    SetActive(Refs().NewRecordText, false);
    SetActive(Refs().NewRecordParticles, false);
    engine::Text& best = Refs().Require(Refs().BestScoreText, "BestScoreText");
    best.Content = std::to_string(bestScores);
    Refs().Require(Refs().CurrentScoreText, "CurrentScoreText").Content =
        fmt::format("Current: {0}", currentScores);
    // With a best of 300, a run of 300 ends here and a run of 301 goes on as a record.
    if (bestScores >= currentScores) {
        co_return;
    }
    // Stored before the first wait, so the record is kept even if the routine is stopped during
    // the celebration, and the code that runs after it sees the new value.
    Events::SetValue(Value::BestScore, currentScores);
    best.Content = std::to_string(currentScores);
    co_await engine::Wait::Seconds(kRecordDelay);
    engine::GameObject& banner = Refs().Require(Refs().NewRecordText, "NewRecordText");
    banner.SetActive(true);
    const engine::Vector3 punch =
        Refs().Require(Refs().ItemProgressBar, "ItemProgressBar").GetTransform().LocalScale();
    Tweens::PunchScale(banner.GetTransform(), punch, kRecordPunchSeconds, 10, 1.0f).SetLink(banner);
    Events::PlayAudio(AudioType::NewScoreRecord);
    co_await engine::Wait::Seconds(kRecordParticlesDelay);
    SetActive(Refs().NewRecordParticles, true);
}

// The vehicle is named by its key: the catalogue may change while the routine waits.
engine::Routine LoseViewController::UnlockProgress(std::string key, int cost) {
    Refs().Require(Refs().ItemPriceText, "ItemPriceText").Content = fmt::format("Required Score: {0}", cost);
    co_await engine::Wait::Seconds(kProgressDelay);
    // Read after the wait instead of being passed in, so a record from this run counts towards the
    // vehicle.
    const int best = Events::GetValue(Value::BestScore);
    // A best of 750 against a cost of 1000 fills the bar to 0.75 and the routine stops below. With
    // 1200 the value is 1.2, which passes the test for a full bar in OnProgressFilled.
    FillProgressBar(key, static_cast<float>(best) / static_cast<float>(cost));
    if (best < cost) {
        co_return;
    }
    // What follows is only the celebration, timed by its own waits. The unlock itself hangs on the
    // end of the fill, in OnProgressFilled.
    co_await engine::Wait::Seconds(kUnlockCelebrationDelay);
    SetActive(Refs().ItemUnlockParticles, true);
    Events::PlayAudio(AudioType::VehicleUnlock);
    co_await engine::Wait::Seconds(kMaximizeDelay);
    Refs().Require(Refs().UnlockProgressTransition, "UnlockProgressTransition").Maximize();
}

// The bar shakes while it fills and settles when it is full.
void LoseViewController::FillProgressBar(const std::string& key, float progress) {
    engine::UiImage& bar = Refs().Require(Refs().ItemProgressBar, "ItemProgressBar");
    // The tween's callbacks run later, when the view or the bar may be gone, so they hold
    // references they can test instead of a bare this.
    engine::Ref<LoseViewController> self(this);
    engine::Ref<engine::Transform> barTransform(&bar.GetTransform());
    m_fillTween = engine::UiTweens::FillAmount(bar, progress, kFillSeconds)
                      .OnStart([self, barTransform] {
                          if (self && barTransform) {
                              self->m_barShake = EndlessShake(*barTransform, kBarShakeStrength);
                          }
                      })
                      .OnComplete([self, key, progress] {
                          if (self) {
                              self->OnProgressFilled(key, progress);
                          }
                      });
}

void LoseViewController::OnProgressFilled(const std::string& key, float progress) {
    // The shake loops without end, so it has to be stopped here whether or not the vehicle is
    // earned.
    m_barShake.Kill(true);
    // A best score equal to the cost divides to exactly 1 and so counts as earned.
    if (progress < 1.0f) {
        return;
    }
    UnlockAndSelect(key);
    // The delayed call captures the particles' reference alone, and SetActive ignores it if it is
    // empty by then.
    engine::Ref<engine::UiParticles> highlight = Refs().HighlightParticles;
    Tweens::DelayedCall(
        kHighlightDelay, [highlight] { SetActive(highlight, true); }, engine::UpdateClock::Real)
        .SetLink(GetGameObject());
}

// The vehicle becomes the selected one and the one selected before merely owned, stored as one.
void LoseViewController::UnlockAndSelect(const std::string& key) {
    const ShopConfig& shop = Configs::Get(Configs::ShopConfig);
    // Looked up again by key, because the fill has taken time since the item was chosen. If the
    // key is no longer found, nothing is changed.
    const Item* item = shop.GetItem(key);
    if (!item) {
        return;
    }
    Prefs::Transaction unlock;
    // The old selection goes first. If it is this same vehicle, the SelectItem below still leaves
    // it selected.
    if (const Item* selected = shop.GetLastSelectedItem()) {
        selected->UnselectItem();
    }
    item->UnlockItem();
    item->SelectItem();
    unlock.Commit();
}

// Clicks on the leaving view (after a restart or on the way home) change nothing, so one press starts
// one level.
void LoseViewController::OnRestartClicked() {
    if (!Events::GetIsViewActive(View::Lose)) {
        return;
    }
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::DoFireGameRestart();
}

void LoseViewController::OnCloseClicked() {
    if (!Events::GetIsViewActive(View::Lose)) {
        return;
    }
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::DoFireReturnToHome();
}

void LoseViewController::OnBackKey() {
    if (m_backKey.Open()) {
        OnCloseClicked();
    }
}

void LoseViewController::OnUnlockClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    const Item* item = Configs::Get(Configs::ShopConfig).GetScoresProgressionItem();
    // Tested again at the click, whatever state the button is in: with no vehicle left to earn, or
    // a best score below its cost, no ad is asked for.
    if (!item || Events::GetValue(Value::BestScore) < item->Cost) {
        return;
    }
    engine::Ref<LoseViewController> self(this);
    Events::DoShowRewarded([self](bool watched) {
        if (self) {
            self->OnUnlockWatched(watched);
        }
    });
}

void LoseViewController::OnUnlockWatched(bool watched) {
    if (!watched) {
        return;
    }
    Refs().Require(Refs().UnlockButton, "UnlockButton").Interactable = false;
    Refs().Require(Refs().UnlockProgressTransition, "UnlockProgressTransition").Minimize();
}

void LoseViewController::OnRewardedVideoClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    // The answer comes when the ad ends, and the view may be gone by then.
    engine::Ref<LoseViewController> self(this);
    Events::DoShowRewarded([self](bool watched) {
        if (self) {
            self->OnCoinsWatched(watched);
        }
    });
}

// Pays once per showing, however many ads end meanwhile.
void LoseViewController::OnCoinsWatched(bool watched) {
    // An ad that was not watched leaves m_coinsPaid alone, so the player can try again in the same
    // showing.
    if (!watched || m_coinsPaid) {
        return;
    }
    m_coinsPaid = true;
    // Has to be set before SetValue below. Otherwise OnValueChanged would write the new total into
    // the header at once and leave nothing to count up.
    m_coinsInFlight = true;
    const int total = Events::GetValue(Value::Coin) + m_adReward;
    Events::SetValue(Value::Coin, total);
    engine::UiParticles& particles = Refs().Require(Refs().CoinsRewardParticles, "CoinsRewardParticles");
    // Counts from the number on screen to the stored total, and is set up before the particles
    // start because each arrival reads it. From 200 to 250 with 10 particles, the third arrival
    // shows 215.
    m_countUp.Begin(m_tempCoins, total, particles.Count);
    particles.GetGameObject().SetActive(true); // which starts them, as their template says
    // Covers a template that does not start the particles when they are switched on.
    if (!particles.IsPlaying()) {
        particles.Play();
    }
    Refs().Require(Refs().RewardedVideoButton, "RewardedVideoButton").Interactable = false;
}

void LoseViewController::OnFirstCoinArrived() {
    engine::Text& header = Refs().Require(Refs().HeaderTotalCoinsText, "HeaderTotalCoinsText");
    // Ends whatever still runs on the header's text, such as the settling scale of an earlier
    // reward, so that two tweens do not work on one transform.
    m_headerCoinTextTween.Kill(true);
    m_headerCoinTextTween = EndlessShake(header.GetTransform(), kHeaderShakeStrength);
}

void LoseViewController::OnCoinArrived() {
    const engine::UiParticles& particles =
        Refs().Require(Refs().CoinsRewardParticles, "CoinsRewardParticles");
    // Worked out from the number arrived so far, not by adding to the text, so a skipped or
    // repeated event cannot make the count drift.
    WriteHeaderCoins(m_countUp.At(particles.ArrivedCount()));
}

// The count ends on the stored total, whatever the particles added up to.
void LoseViewController::OnLastCoinArrived() {
    m_headerCoinTextTween.Kill(true);
    Events::PlayAudio(AudioType::CoinsCollection);
    // From here on OnValueChanged may write to the header again. The stored total is read afresh
    // below, which also picks up coins stored during the flight.
    m_coinsInFlight = false;
    WriteHeaderCoins(Events::GetValue(Value::Coin));
    engine::Text& header = Refs().Require(Refs().HeaderTotalCoinsText, "HeaderTotalCoinsText");
    // The endless shake can be cut off at any size, so the text is brought back to its normal
    // scale of 1.
    m_headerCoinTextTween = Tweens::Scale(header.GetTransform(), engine::Vector3(1.0f), kHeaderSettleSeconds);
}

// The header keeps up with coins stored while the view is up (a lost run's coins are awarded after
// the flow has brought the view up), except while reward coins are counting up into it.
void LoseViewController::OnValueChanged(Value key, int value) {
    // A change held back here is not lost, since OnLastCoinArrived writes the stored total.
    if (key == Value::Coin && !m_coinsInFlight) {
        WriteHeaderCoins(value);
    }
}

void LoseViewController::Hide(const std::any&) {
    SetActive(Refs().NewRecordParticles, false);
    SetActive(Refs().ItemUnlockParticles, false);
    // Switched off so that the next reward can start the particles again by switching them on.
    SetActive(Refs().CoinsRewardParticles, false);
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
    // Undoes the Maximize at the end of UnlockProgress, so the panel does not stay enlarged for
    // the next showing.
    Refs().Require(Refs().UnlockProgressTransition, "UnlockProgressTransition").Minimize();
}

} // namespace game
