/*
 * Puts the raising side of the hub in one place, so that senders call a plain function instead of
 * working on an event. Each body forwards to one event and does nothing else, so the effect of a
 * call is whatever the subscribed handlers do. Notices and commands go out through Raise,
 * questions bring an answer back through Ask, and the eight game-flow lists are run through
 * Notify. Nothing is stored or checked here, so arguments reach the handlers as the caller gave
 * them.
 */
#include "game/core/Events.h"

#include "game/data/LevelGoal.h"

namespace game {

void Events::DoInitAds() {
    OnAdsInitilized.Raise();
}
void Events::DoShowInterstitial(const AdCallback& callback) {
    OnShowInterstitial.Raise(callback);
}
// Showing and hiding share one event; the flag tells the handler which, true here and false in
// DoHideBanner.
void Events::DoShowBanner() {
    OnShowBanner.Raise(true);
}
void Events::DoHideBanner() {
    OnShowBanner.Raise(false);
}
void Events::DoShowRewarded(const AdCallback& callback) {
    OnShowRewarded.Raise(callback);
}
void Events::DoRewarded() {
    OnRewarded.Raise();
}
void Events::DoRewardedVideoAdCanceled() {
    OnRewardedVideoAdCanceled.Raise();
}
void Events::DoRemoveAds() {
    OnRemoveAds.Raise();
}
bool Events::GetIsRewardedVideoLoaded() {
    return OnGetIsRewardedVideoLoaded.Ask();
}
void Events::UpdateConsent(bool value) {
    OnUpdateConsent.Raise(value);
}

void Events::DoFireChangeTarget(engine::Transform* target) {
    OnChangeTarget.Raise(target);
}
engine::Transform* Events::GetActiveCameraTarget() {
    return OnGetActiveCameraTarget.Ask();
}
void Events::ChangeCameraState(CameraState state, bool instant) {
    OnChangeCameraState.Raise(state, instant);
}
void Events::ChangeCameraFOV(float fov) {
    OnChangeCameraFOV.Raise(fov);
}
// SlomoCameraController takes this up while it is enabled, and each call starts a request beside
// those already running.
void Events::ActivateSlomo(const SlowmoData& data) {
    OnSlowmoActivated.Raise(data);
}

// Despite the event's past tense, GameController calls this as a request, before it asks for the
// next level.
void Events::DoUnloadCurrentLevel() {
    OnLevelUnloaded.Raise();
}
// An empty callback is legal: GameController passes nullptr here, so a handler must test it before
// calling.
void Events::DoLoadCurrentLevel(const LevelCallback& callback) {
    OnLoadCurrentLevel.Raise(callback);
}
void Events::DoLoadLevel(const std::string& key, const LevelCallback& callback) {
    OnLoadLevel.Raise(key, callback);
}
void Events::DoReloadLevel() {
    OnReloadLevel.Raise();
}
void Events::SpawnObjectInLevel(const std::string& path) {
    OnSpawnObjectInLevel.Raise(path);
}
void Events::ClickLevel(const LevelData& data) {
    OnClickLevel.Raise(data);
}

// Also fired by GameController after a restart, once the level has been placed again.
void Events::DoFireGameStart() {
    OnGameStart.Notify();
}
void Events::DoFireGameRestart() {
    OnGameRestart.Notify();
}
void Events::DoFireReturnToHome() {
    OnReturnToHome.Notify();
}
void Events::DoFireGameContinueRewarded() {
    OnGameContinueRewarded.Notify();
}
void Events::DoFireGameLose() {
    OnGameLose.Notify();
}
// Reaches GameController, which stops time, and SlomoCameraController, which holds its sequences.
void Events::DoFireGamePause() {
    OnGamePause.Notify();
}
// GameController sets the time scale to 1, and SlomoCameraController puts back the scale of its
// running requests. Both write the same global value, so the order of the handlers decides which
// one holds until the next tween step.
void Events::DoFireGameResume() {
    OnGameResume.Notify();
}
void Events::DoFireGameWon() {
    OnGameWon.Notify();
}
// More than a read: GameController's answer also writes the volume to the audio device.
float Events::GetVolume() {
    return OnGetVolume.Ask();
}
GameState Events::GetGameState() {
    return OnGetGameState.Ask();
}

// Takes the new total, not an amount to add; GameController reads the old coins first and passes
// the sum.
void Events::SetValue(Value key, int value) {
    OnSetValue.Raise(key, value);
}
int Events::GetValue(Value key) {
    return OnGetValue.Ask(key);
}
std::string Events::GetValueFormatted(Value key) {
    return OnGetValueFormatted.Ask(key);
}
int Events::GetKills() {
    return OnGetKills.Ask();
}
int Events::GetScores() {
    return OnGetScores.Ask();
}
int Events::GetCoins() {
    return OnGetCoins.Ask();
}
int Events::GetFlips() {
    return OnGetFlips.Ask();
}
void Events::ValueChanged(Value key, int value) {
    OnValueChanged.Raise(key, value);
}

TexturePtr Events::TakeScreenshot() {
    return OnTakeScreenshot.Ask();
}
void Events::SaveLastScreenshot() {
    OnSaveLastScreenshot.Raise();
}
void Events::ShareLastScreenshot() {
    OnShareLastScreenshot.Raise();
}
void Events::SemiOpenScreenshot(const Action& callback, float delay, bool blur) {
    OnSemiOpenScreenshot.Raise(callback, delay, blur);
}
void Events::OpenScreenshot(const Action& callback, float delay, bool blur) {
    OnOpenScreenshot.Raise(callback, delay, blur);
}
void Events::MinimiseScreenshot(const Action& callback, float delay, bool blur) {
    OnMinimiseScreenshot.Raise(callback, delay, blur);
}
void Events::CloseScreenshot(const Action& callback, float delay, bool blur) {
    OnCloseScreenshot.Raise(callback, delay, blur);
}
TexturePtr Events::GetLastScreenshot() {
    return OnGetLastScreenshot.Ask();
}

void Events::PlayAudio(AudioType audio) {
    OnPlayAudio.Raise(audio);
}

engine::Transform* Events::GetViewsParent() {
    return OnGetViewsParent.Ask();
}
// args carries a view's data without showing its type in the signature. The view has to ask for
// exactly the type that was put in, such as SplashData, or any_cast fails.
void Events::ShowView(View view, bool overlay, const std::any& args) {
    OnShowView.Raise(view, overlay, args);
}
void Events::HideView(View view, const std::any& args) {
    OnHideView.Raise(view, args);
}
void Events::HideLastView(const std::any& args) {
    OnHideLastView.Raise(args);
}
bool Events::GetIsViewActive(View view) {
    return OnGetIsViewActive.Ask(view);
}

void Events::DoFireOnItemClicked(const Item& data) {
    OnItemClicked.Raise(data);
}
void Events::DoFireOnItemSelected(const Item& data) {
    OnItemSelected.Raise(data);
}

const HeatData* Events::GetHeatData() {
    return OnGetCurrentHeatData.Ask();
}
// Returned by value, so the caller holds a snapshot that later progress does not change.
GoalProgress Events::GetGoalProgress() {
    return OnGetGoalProgress.Ask();
}
void Events::GoalProgressChanged(const GoalProgress& progress) {
    OnGoalProgressChanged.Raise(progress);
}
int Events::GetHeatLevel() {
    return OnGetHeatLevel.Ask();
}
void Events::ChangeHeatLevel(int heatLevel) {
    OnChangeHeatLevel.Raise(heatLevel);
}
void Events::UpdateKillCount(int value) {
    OnUpdateKillCount.Raise(value);
}
void Events::RemoveHeat() {
    OnRemoveHeat.Raise();
}
void Events::EnemySpawned(engine::GameObject* enemy) {
    OnEnemySpawned.Raise(enemy);
}

void Events::StartRechargeAbility(const AbilityData& data) {
    OnStartRechargeAbility.Raise(data);
}
void Events::CompleteRechargeAbility(const AbilityData& data) {
    OnCompleteRechargeAbility.Raise(data);
}
void Events::ActivateAbility(const AbilityData& data) {
    OnActivateAbility.Raise(data);
}
// Takes only the ability, where the other three ability calls pass the full AbilityData.
void Events::DeactivateAbility(Ability ability) {
    OnDeactivateAbility.Raise(ability);
}

void Events::UpdateHealth(float health) {
    OnUpdateHealth.Raise(health);
}
// The parameter is called health, but its value goes out on the armour event.
void Events::UpdateArmour(float health) {
    OnUpdateArmour.Raise(health);
}
void Events::DealDamage(float damage) {
    OnDealDamage.Raise(damage);
}
float Events::GetPlayerHealth() {
    return OnGetPlayerHealth.Ask();
}
float Events::GetPlayerArmour() {
    return OnGetPlayerArmour.Ask();
}
void Events::IncreaseHealth(float health) {
    OnIncreaseHealth.Raise(health);
}
void Events::IncreaseArmour(float armour) {
    OnIncreaseArmour.Raise(armour);
}
void Events::OnPickHealthPowerup() {
    OnPickHealth.Raise();
}
void Events::OnPickShieldPowerup() {
    OnPickShield.Raise();
}
void Events::DisableShield() {
    OnShieldDisable.Raise();
}

// The same call serves both directions of the button, so a handler that should act once per press
// must look at isDown.
void Events::LeftButtonDown(bool isDown) {
    OnLeftButtonDown.Raise(isDown);
}
void Events::RightButtonDown(bool isDown) {
    OnRightButtonDown.Raise(isDown);
}
void Events::AbilityButtonDown(bool isDown) {
    OnAbilityButtonDown.Raise(isDown);
}
engine::Transform* Events::GetPlayerTransform() {
    return OnGetPlayerTransform.Ask();
}

void Events::EnterPickup(Powerup powerup) {
    OnEnterPickup.Raise(powerup);
}
void Events::IncreaseStar(int star) {
    OnIncreaseStars.Raise(star);
}
bool Events::GetCanSpawnPatch(engine::Vector3 position) {
    return OnGetCanSpawnPatch.Ask(position);
}
// The handler gets a reference to the caller's pointer and must copy it to share ownership of the
// template beyond the call.
void Events::SpawnPatch(engine::Vector3 position, const TemplatePtr& spawnPrefab) {
    OnSpawnPatch.Raise(position, spawnPrefab);
}
engine::GameObject* Events::GetPlayerPatch() {
    return OnGetPlayerPatch.Ask();
}
void Events::PickupCollected(Powerup powerup) {
    OnPickupCollected.Raise(powerup);
}
void Events::PickupPlaced(Powerup powerup) {
    OnPickupPlaced.Raise(powerup);
}

void Events::ShotFired(WeaponType weapon) {
    OnShotFired.Raise(weapon);
}
void Events::ShotLanded(bool hitPlayer) {
    OnShotLanded.Raise(hitPlayer);
}

} // namespace game
