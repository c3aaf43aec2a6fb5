#pragma once

#include "engine/core/Enum.h"

// The game's shared vocabulary. Numbers are what the preference store keeps and what data compares,
// so members are only ever appended.
namespace game {

ENGINE_ENUM(GameState, None, Start, Pause, Resume, Over, Completed)

// Each name is also the resource path of the view's template.
ENGINE_ENUM(View, Splash, Home, HUD, Edit, Load, Save, Win, Lose, Levels, CharacterSelection, AdBreak, Shop,
            Settings, Credits, Continue, CarUnlock, Screenshot, Offer, GDPR, Photo, Pause, Upgrades)

ENGINE_ENUM(CameraState, Home, Shop, HUD, Pause, Levels, Team, Continue, Ad, Photo)

// Each name is also the preference key of the stored value.
ENGINE_ENUM(Value, Score, Coin, Gem, Key, KillCount, Flips, DistanceTraveled, BestScore, Consent, Stars)

ENGINE_ENUM(AudioType, GenericUiClick, PlayButtonClicked, BgMusic, LevelCompletion, NewScoreRecord,
            ConfettieBlast, VehicleUnlock, CoinsFly, CoinsCollection, PoliceSirenNormal, PoliceSirentFast)

ENGINE_ENUM(AudioNature, Sfx, Music)

ENGINE_ENUM(LevelState, Locked, Unlocked, Selected, Completed)

ENGINE_ENUM(ItemState, Locked, Unlocked, Selected)

ENGINE_ENUM(UnlockType, Coin, RewardedAd, LevelProgression, ScoresProgression, Stars)

ENGINE_ENUM(Powerup, Health, Armour, MachineGun, FlameThrower, RocketLauncher, WaterCannon, OilSlick,
            FieldMine, Invincibility, PaintJob, Bribe, Stars)

ENGINE_ENUM(PowerupType, TimedInfinite, ConsumableFinite)

ENGINE_ENUM(WeaponType, None, GattlingGun, RocketLauncher, Cannon, OrbitalLaserBeam, MissileLauncher)

ENGINE_ENUM(Ability, None, Flip, Dash, Invisibility, Invincibility, MachineGun, Bazooka)

ENGINE_ENUM(VehicleState, Idle, Running, Totalled)

// The names double as the tags obstacles carry.
ENGINE_ENUM(Obstacle, Rock, PTree, FTree, Car, Mountain, Building, Tree)

} // namespace game
