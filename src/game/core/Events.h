/*
 * Declares the game's message hub as static members, so that senders and receivers need to know
 * this header but not each other. Events stand in groups by subject, followed by the functions
 * that raise them. The function type in an event's angle brackets tells its kind: a void result
 * marks a notice or command, and another result marks a question whose answer goes back to the
 * caller. A receiver subscribes when it is enabled and must unsubscribe with the same object and
 * method when it is disabled, as GameController does.
 */
#pragma once

#include "game/core/HubEvent.h"
#include "game/data/Enums.h"

#include "engine/core/HandlerList.h"
#include "engine/math/Types.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace engine {
// Forward declarations are enough because this header handles these types only through pointers.
class Asset;
class GameObject;
class Texture;
class Transform;
} // namespace engine

namespace game {

class LevelInfo;
struct AbilityData;
// Unlike its neighbours, this type is returned by value, from GetGoalProgress. Naming the
// incomplete type in a declaration is allowed, but code that calls the function must include the
// full definition, as Events.cpp does with LevelGoal.h.
struct GoalProgress;
struct HeatData;
struct Item;
struct LevelData;
struct SlowmoData;

using Action = std::function<void()>;
using AdCallback = std::function<void(bool)>;             // true when the ad completed
using LevelCallback = std::function<void(LevelInfo*)>;    // null when no level was placed
using TemplatePtr = std::shared_ptr<const engine::Asset>; // an object template as loaded
using TexturePtr = std::shared_ptr<engine::Texture>;      // a capture the UI shows as it is

// The one place where the parts of the game talk to each other. Hub-owned events are subscribed and
// unsubscribed through their slot; the eight game-flow events are plain lists that subscribers read,
// extend or shorten, and store back themselves. Everything here runs on the main thread.
class Events {
public:
    // No instance can exist; the hub's state lives in the static members. Being inline, they can
    // be defined in this header and still be one object each for all the files that include it.
    Events() = delete;

    // Advertising and consent
    static inline HubEvent<void()> OnAdsInitilized{"OnAdsInitilized"};
    // The callback arrives by reference, so a handler that reports the outcome after the raise has
    // returned must keep a copy.
    static inline HubEvent<void(const AdCallback&)> OnShowInterstitial{"OnShowInterstitial"};
    static inline HubEvent<void(bool)> OnShowBanner{"OnShowBanner"};
    static inline HubEvent<void(const AdCallback&)> OnShowRewarded{"OnShowRewarded"};
    // Carries no result; the outcome of a particular request goes to the AdCallback given with
    // OnShowRewarded.
    static inline HubEvent<void()> OnRewarded{"OnRewarded"};
    static inline HubEvent<void()> OnRewardedVideoAdCanceled{"OnRewardedVideoAdCanceled"};
    static inline HubEvent<void()> OnRemoveAds{"OnRemoveAds"};
    static inline HubEvent<bool()> OnGetIsRewardedVideoLoaded{"OnGetIsRewardedVideoLoaded"};
    static inline HubEvent<void(bool)> OnUpdateConsent{"OnUpdateConsent"};
    static void DoInitAds();
    static void DoShowInterstitial(const AdCallback& callback);
    static void DoShowBanner();
    static void DoHideBanner();
    static void DoShowRewarded(const AdCallback& callback);
    static void DoRewarded();
    static void DoRewardedVideoAdCanceled();
    static void DoRemoveAds();
    static bool GetIsRewardedVideoLoaded();
    static void UpdateConsent(bool value);

    // Camera
    static inline HubEvent<void(engine::Transform*)> OnChangeTarget{"OnChangeTarget"};
    static inline HubEvent<engine::Transform*()> OnGetActiveCameraTarget{"OnGetActiveCameraTarget"};
    // The flag is the instant argument of ChangeCameraState, which defaults to false.
    static inline HubEvent<void(CameraState, bool)> OnChangeCameraState{"OnChangeCameraState"};
    static inline HubEvent<void(float)> OnChangeCameraFOV{"OnChangeCameraFOV"};
    // The data is only borrowed for the raise; SlomoCameraController copies what its later
    // callbacks need.
    static inline HubEvent<void(const SlowmoData&)> OnSlowmoActivated{"OnSlowmoActivated"};
    static void DoFireChangeTarget(engine::Transform* target);
    static engine::Transform* GetActiveCameraTarget();
    static void ChangeCameraState(CameraState state, bool instant = false);
    static void ChangeCameraFOV(float fov);
    static void ActivateSlomo(const SlowmoData& data);

    // Levels (OnLevelLoaded has no raise operation)
    static inline HubEvent<void(const LevelCallback&)> OnLevelLoaded{"OnLevelLoaded"};
    // GameController raises this before it asks for a level again, both on restart and on the way
    // home, so a handler that removes the old level is called first.
    static inline HubEvent<void()> OnLevelUnloaded{"OnLevelUnloaded"};
    // Carries no key, unlike OnLoadLevel, so the handler itself has to know which level is
    // current.
    static inline HubEvent<void(const LevelCallback&)> OnLoadCurrentLevel{"OnLoadCurrentLevel"};
    // The key comes first; on restart GameController passes the BaseKey of the selected level.
    static inline HubEvent<void(const std::string&, const LevelCallback&)> OnLoadLevel{"OnLoadLevel"};
    static inline HubEvent<void()> OnReloadLevel{"OnReloadLevel"};
    static inline HubEvent<void(const std::string&)> OnSpawnObjectInLevel{"OnSpawnObjectInLevel"};
    static inline HubEvent<void(const LevelData&)> OnClickLevel{"OnClickLevel"};
    static void DoUnloadCurrentLevel();
    static void DoLoadCurrentLevel(const LevelCallback& callback);
    static void DoLoadLevel(const std::string& key, const LevelCallback& callback);
    static void DoReloadLevel();
    static void SpawnObjectInLevel(const std::string& path);
    static void ClickLevel(const LevelData& data);

    // Game flow: plain lists
    static inline HandlerList<void()> OnGameStart;
    // GameController answers this by unloading, loading the current level again and then firing
    // OnGameStart, but only if a level was placed. A receiver of both events is therefore called
    // twice on a successful restart.
    static inline HandlerList<void()> OnGameRestart;
    static inline HandlerList<void()> OnReturnToHome;
    // The run goes on without another OnGameStart, so state that lasts for a whole run, such as
    // GameController's ContinueAlreadyShown, is kept.
    static inline HandlerList<void()> OnGameContinueRewarded;
    // Can fire more than once in a run: GameController answers the first loss with the continue
    // view and a later one with the lose view.
    static inline HandlerList<void()> OnGameLose;
    static inline HandlerList<void()> OnGamePause;
    static inline HandlerList<void()> OnGameResume;
    static inline HandlerList<void()> OnGameWon;
    // GameController answers this and OnGetGameState, but only while it is enabled.
    static inline HubEvent<float()> OnGetVolume{"OnGetVolume"};
    static inline HubEvent<GameState()> OnGetGameState{"OnGetGameState"};
    static void DoFireGameStart();
    static void DoFireGameRestart();
    static void DoFireReturnToHome();
    static void DoFireGameContinueRewarded();
    static void DoFireGameLose();
    static void DoFireGamePause();
    static void DoFireGameResume();
    static void DoFireGameWon();
    static float GetVolume();
    static GameState GetGameState();

    // Values and scores
    static inline HubEvent<void(Value, int)> OnSetValue{"OnSetValue"};
    static inline HubEvent<int(Value)> OnGetValue{"OnGetValue"};
    static inline HubEvent<std::string(Value)> OnGetValueFormatted{"OnGetValueFormatted"};
    static inline HubEvent<int()> OnGetKills{"OnGetKills"};
    // GameController asks this when a run is won, so the handler must still hold the run's score
    // at that moment.
    static inline HubEvent<int()> OnGetScores{"OnGetScores"};
    static inline HubEvent<int()> OnGetCoins{"OnGetCoins"};
    static inline HubEvent<int()> OnGetFlips{"OnGetFlips"};
    // Separate from OnSetValue: this one tells of a change, the other asks for one.
    static inline HubEvent<void(Value, int)> OnValueChanged{"OnValueChanged"};
    static void SetValue(Value key, int value);
    static int GetValue(Value key);
    static std::string GetValueFormatted(Value key);
    static int GetKills();
    static int GetScores();
    static int GetCoins();
    static int GetFlips();
    static void ValueChanged(Value key, int value);

    // Screenshots
    static inline HubEvent<TexturePtr()> OnTakeScreenshot{"OnTakeScreenshot"};
    static inline HubEvent<void()> OnSaveLastScreenshot{"OnSaveLastScreenshot"};
    static inline HubEvent<void()> OnShareLastScreenshot{"OnShareLastScreenshot"};
    // The arguments are the callback, the delay and the blur flag, in the same order for the open,
    // minimise and close events below.
    static inline HubEvent<void(const Action&, float, bool)> OnSemiOpenScreenshot{"OnSemiOpenScreenshot"};
    static inline HubEvent<void(const Action&, float, bool)> OnOpenScreenshot{"OnOpenScreenshot"};
    static inline HubEvent<void(const Action&, float, bool)> OnMinimiseScreenshot{"OnMinimiseScreenshot"};
    static inline HubEvent<void(const Action&, float, bool)> OnCloseScreenshot{"OnCloseScreenshot"};
    static inline HubEvent<TexturePtr()> OnGetLastScreenshot{"OnGetLastScreenshot"};
    static TexturePtr TakeScreenshot();
    static void SaveLastScreenshot();
    static void ShareLastScreenshot();
    // The defaults mean no callback, no delay and blur on. The default callback is an empty
    // std::function, which throws if it is called, so a handler tests it first.
    static void SemiOpenScreenshot(const Action& callback = {}, float delay = 0.0f, bool blur = true);
    static void OpenScreenshot(const Action& callback = {}, float delay = 0.0f, bool blur = true);
    static void MinimiseScreenshot(const Action& callback = {}, float delay = 0.0f, bool blur = true);
    static void CloseScreenshot(const Action& callback = {}, float delay = 0.0f, bool blur = true);
    static TexturePtr GetLastScreenshot();

    // Audio
    static inline HubEvent<void(AudioType)> OnPlayAudio{"OnPlayAudio"};
    static void PlayAudio(AudioType audio);

    // Views
    static inline HubEvent<engine::Transform*()> OnGetViewsParent{"OnGetViewsParent"};
    // The bool is the overlay flag. The any holds the view's own data type, or nothing when the
    // caller left it out, so a handler checks has_value or uses the pointer form of any_cast.
    static inline HubEvent<void(View, bool, const std::any&)> OnShowView{"OnShowView"};
    static inline HubEvent<void(View, const std::any&)> OnHideView{"OnHideView"};
    // Names no view, so the handler itself must know which one was shown last.
    static inline HubEvent<void(const std::any&)> OnHideLastView{"OnHideLastView"};
    static inline HubEvent<bool(View)> OnGetIsViewActive{"OnGetIsViewActive"};
    static engine::Transform* GetViewsParent();
    // The default args is a temporary that lives until the end of the calling expression; a
    // handler that needs the data later copies the any.
    static void ShowView(View view, bool overlay = false, const std::any& args = {});
    static void HideView(View view, const std::any& args = {});
    static void HideLastView(const std::any& args = {});
    static bool GetIsViewActive(View view);

    // Shop items
    static inline HubEvent<void(const Item&)> OnItemClicked{"OnItemClicked"};
    static inline HubEvent<void(const Item&)> OnItemSelected{"OnItemSelected"};
    static void DoFireOnItemClicked(const Item& data);
    static void DoFireOnItemSelected(const Item& data);

    // Heat
    static inline HubEvent<const HeatData*()> OnGetCurrentHeatData{"OnGetCurrentHeatData"};
    static inline HubEvent<int()> OnGetHeatLevel{"OnGetHeatLevel"};
    static inline HubEvent<void(int)> OnChangeHeatLevel{"OnChangeHeatLevel"};
    static inline HubEvent<void(int)> OnUpdateKillCount{"OnUpdateKillCount"};
    static inline HubEvent<void()> OnRemoveHeat{"OnRemoveHeat"};
    static inline HubEvent<void(engine::GameObject*)> OnEnemySpawned{"OnEnemySpawned"};
    // A plain pointer to const data: callers can read it but do not own it or keep it alive.
    static const HeatData* GetHeatData();
    static int GetHeatLevel();
    static void ChangeHeatLevel(int heatLevel);
    static void UpdateKillCount(int value);
    static void RemoveHeat();
    static void EnemySpawned(engine::GameObject* enemy);

    // Level goals: where the run stands against its level's goal (a query only the goal tracker answers)
    static inline HubEvent<GoalProgress()> OnGetGoalProgress{"OnGetGoalProgress"};
    // Hands listeners the new progress directly, so they need not ask OnGetGoalProgress for it.
    static inline HubEvent<void(const GoalProgress&)> OnGoalProgressChanged{"OnGoalProgressChanged"};
    static GoalProgress GetGoalProgress();
    static void GoalProgressChanged(const GoalProgress& progress);

    // Abilities
    static inline HubEvent<void(const AbilityData&)> OnStartRechargeAbility{"OnStartRechargeAbility"};
    static inline HubEvent<void(const AbilityData&)> OnCompleteRechargeAbility{"OnCompleteRechargeAbility"};
    static inline HubEvent<void(const AbilityData&)> OnActivateAbility{"OnActivateAbility"};
    static inline HubEvent<void(Ability)> OnDeactivateAbility{"OnDeactivateAbility"};
    static void StartRechargeAbility(const AbilityData& data);
    static void CompleteRechargeAbility(const AbilityData& data);
    static void ActivateAbility(const AbilityData& data);
    static void DeactivateAbility(Ability ability);

    // Weapons: every shot a weapon puts out, and how each shell or missile ended (true on the player)
    static inline HubEvent<void(WeaponType)> OnShotFired{"OnShotFired"};
    static inline HubEvent<void(bool)> OnShotLanded{"OnShotLanded"};
    static void ShotFired(WeaponType weapon);
    static void ShotLanded(bool hitPlayer);

    // Health and armour
    static inline HubEvent<void(float)> OnUpdateHealth{"OnUpdateHealth"};
    static inline HubEvent<void(float)> OnUpdateArmour{"OnUpdateArmour"};
    static inline HubEvent<void(float)> OnDealDamage{"OnDealDamage"};
    static inline HubEvent<float()> OnGetPlayerHealth{"OnGetPlayerHealth"};
    static inline HubEvent<float()> OnGetPlayerArmour{"OnGetPlayerArmour"};
    static inline HubEvent<void(float)> OnIncreaseHealth{"OnIncreaseHealth"};
    static inline HubEvent<void(float)> OnIncreaseArmour{"OnIncreaseArmour"};
    // No amount is carried, so the handler decides what the pickup is worth.
    static inline HubEvent<void()> OnPickHealth{"OnPickHealth"};
    static inline HubEvent<void()> OnPickShield{"OnPickShield"};
    static inline HubEvent<void()> OnShieldDisable{"OnShieldDisable"};
    static void UpdateHealth(float health);
    static void UpdateArmour(float health);
    static void DealDamage(float damage);
    static float GetPlayerHealth();
    static float GetPlayerArmour();
    static void IncreaseHealth(float health);
    static void IncreaseArmour(float armour);
    // This and OnPickShieldPowerup are functions despite their prefix; subscribers use
    // OnPickHealth and OnPickShield.
    static void OnPickHealthPowerup();
    static void OnPickShieldPowerup();
    static void DisableShield();

    // Input and player
    static inline HubEvent<void(bool)> OnLeftButtonDown{"OnLeftButtonDown"};
    // Left and right have events of their own, so both can be held at once and each reports its
    // own release.
    static inline HubEvent<void(bool)> OnRightButtonDown{"OnRightButtonDown"};
    static inline HubEvent<void(bool)> OnAbilityButtonDown{"OnAbilityButtonDown"};
    // The answer is a plain pointer the hub does not own, so code that keeps it across frames must
    // allow for the object being destroyed.
    static inline HubEvent<engine::Transform*()> OnGetPlayerTransform{"OnGetPlayerTransform"};
    static void LeftButtonDown(bool isDown);
    static void RightButtonDown(bool isDown);
    static void AbilityButtonDown(bool isDown);
    static engine::Transform* GetPlayerTransform();

    // Pickups and world patches
    static inline HubEvent<void(Powerup)> OnEnterPickup{"OnEnterPickup"};
    static inline HubEvent<void(int)> OnIncreaseStars{"OnIncreaseStars"};
    // Takes a position just as OnSpawnPatch does, but the hub does not tie the two together:
    // SpawnPatch raises its event without asking this first.
    static inline HubEvent<bool(engine::Vector3)> OnGetCanSpawnPatch{"OnGetCanSpawnPatch"};
    // The template is shared and const, so a handler can hold on to it but not change it.
    static inline HubEvent<void(engine::Vector3, const TemplatePtr&)> OnSpawnPatch{"OnSpawnPatch"};
    static inline HubEvent<engine::GameObject*()> OnGetPlayerPatch{"OnGetPlayerPatch"};
    // Raised separately from OnEnterPickup; one call does not cause the other.
    static inline HubEvent<void(Powerup)> OnPickupCollected{"OnPickupCollected"};
    static inline HubEvent<void(Powerup)> OnPickupPlaced{"OnPickupPlaced"};
    static void EnterPickup(Powerup powerup);
    static void IncreaseStar(int star);
    static bool GetCanSpawnPatch(engine::Vector3 position);
    static void SpawnPatch(engine::Vector3 position, const TemplatePtr& spawnPrefab);
    static engine::GameObject* GetPlayerPatch();
    static void PickupCollected(Powerup powerup);
    static void PickupPlaced(Powerup powerup);
};

} // namespace game
