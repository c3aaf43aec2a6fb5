/*
 * Loads the configuration files from the source tree and checks the rules that the data has to
 * keep, so an edit to an asset can fail here without any change in code. SetUp points the asset
 * root at the real folder, runs the game's own loader and stops a test whose load logged an error.
 * The tests then read the filled Configs and look at one kind of data each. The loops pass a name
 * or index along with most checks, so a failure tells which entry is wrong.
 */
#include "game/core/GameTestWorld.h"

#include "game/data/Configs.h"
#include "game/data/ConfigsLoader.h"
#include "game/data/DamageConfig.h"
#include "game/data/HeatConfig.h"
#include "game/data/LevelsConfig.h"
#include "game/data/PowerupsContainer.h"
#include "game/data/ShopConfig.h"
#include "game/data/SoundsConfig.h"
#include "game/data/TeamConfig.h"
#include "game/data/UpgradesConfig.h"
#include "game/data/WeaponsConfig.h"

#include "engine/assets/AssetRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace game;

namespace {

// The configuration the game ships with, loaded the way the game loads it.
class AuthoredConfigsTest : public GameTestWorld {
protected:
    void SetUp() override {
        // Replaces the empty throwaway folder of the base fixture, and must come before the loader
        // looks for its files.
        engine::AssetRoot::Set(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets");
        ConfigsLoader::Initialize();
        Frames(1);
        // A fatal failure in SetUp keeps the test body from running on half-loaded data. The
        // message is evaluated only on failure, so front() is not called on an empty list.
        ASSERT_TRUE(Logged.Texts(engine::LogLevel::Error).empty())
            << Logged.Texts(engine::LogLevel::Error).front();
    }
};

// A float as the weighted pick converts it: 7 significant decimal digits, in units of 1e-15.
long long DecimalUnits(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.6e", static_cast<double>(value));
    int integer = 0;
    int fraction = 0;
    int exponent = 0;
    EXPECT_EQ(std::sscanf(text, "%d.%6de%d", &integer, &fraction, &exponent), 3) << text;
    long long units = integer * 1000000LL + fraction;
    for (int shift = exponent - 6 + 15; shift > 0; --shift) {
        units *= 10;
    }
    // An exponent below -9 would need a division and lose digits. The loop does not run in that
    // case, so the result would be unscaled, and the check reports it.
    EXPECT_GE(exponent - 6 + 15, 0) << "weight too small to check: " << text;
    return units;
}

bool IsLink(const std::string& text) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that does not scan the rest of the text.
    return text.rfind("https://", 0) == 0;
}

} // namespace

TEST_F(AuthoredConfigsTest, LevelsStartWithTheFirstSelectedAndTheRestLocked) {
    const auto levels = Configs::Get(Configs::LevelsConfig).GetLevels();
    ASSERT_GE(levels.size(), 3u);
    std::set<std::string> patches;
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].LevelState, i == 0 ? LevelState::Selected : LevelState::Locked)
            << levels[i].LevelName;
        EXPECT_FALSE(levels[i].PatchPrefab.IsNullOrEmpty()) << levels[i].LevelName;
        EXPECT_FALSE(levels[i].LevelName.empty());
        patches.insert(levels[i].PatchPrefab.ResourcePath);
    }
    // The set drops duplicates, so equal sizes mean that no two levels share a patch.
    EXPECT_EQ(patches.size(), levels.size()) << "each level has its own patch";
}

TEST_F(AuthoredConfigsTest, VehiclesCoverEveryWayOfUnlockingThem) {
    const auto items = Configs::Get(Configs::ShopConfig).GetItems();
    ASSERT_GE(items.size(), 6u);
    std::set<UnlockType> ways;
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].ItemState, i == 0 ? ItemState::Selected : ItemState::Locked) << items[i].Key();
        EXPECT_GT(items[i].FOV, 0.0f);
        // The first vehicle is selected from the beginning and needs no price; the others must
        // cost something.
        if (i > 0) {
            EXPECT_GT(items[i].Cost, 0) << items[i].Key();
        }
        ways.insert(items[i].UnlockType);
    }
    // At least one vehicle is needed for each of these four ways. Several vehicles may share one.
    for (UnlockType way : {UnlockType::Coin, UnlockType::RewardedAd, UnlockType::LevelProgression,
                           UnlockType::ScoresProgression}) {
        EXPECT_TRUE(ways.contains(way)) << engine::EnumName(way);
    }
    EXPECT_NE(Configs::ShopConfig->GetScoresProgressionItem(), nullptr);
}

TEST_F(AuthoredConfigsTest, EveryObstacleKindDealsDamage) {
    // Walks the enum by number, which relies on its values running from 0 without gaps. A kind
    // added to the enum therefore needs an entry in the damage configuration, found by its name.
    for (int i = 0; i < EnumNames(Obstacle{}).Count(); ++i) {
        const std::string name = engine::EnumName(static_cast<Obstacle>(i));
        const ObstacleInfo* info = Configs::Get(Configs::DamageConfig).GetObstacle(name);
        ASSERT_NE(info, nullptr) << name;
        // Damage is demanded only of destructible obstacles; one that cannot be destroyed may have
        // none.
        EXPECT_TRUE(!info->Destructible || info->Damage > 0) << name;
    }
}

TEST_F(AuthoredConfigsTest, HeatLevelsEachBringPursuers) {
    const HeatConfig& heat = Configs::Get(Configs::HeatConfig);
    ASSERT_GE(heat.GetMaxHeatLevel(), 4);
    // Heat data is indexed from 0, so the last valid index is one below the maximum level.
    for (int i = 0; i < heat.GetMaxHeatLevel(); ++i) {
        const HeatData& level = heat.GetHeatData(i);
        EXPECT_FALSE(level.DebugData) << "a debug level would replace every other";
        EXPECT_GT(level.MaxKillCount, 0) << i;
        EXPECT_GT(level.MaxEnemyUnits, 0) << i;
        EXPECT_FALSE(level.EnemyPrefab.IsNullOrEmpty()) << i;
    }
}

TEST_F(AuthoredConfigsTest, TheThreePursuerWeaponsAreConfigured) {
    for (WeaponType type : {WeaponType::GattlingGun, WeaponType::Cannon, WeaponType::MissileLauncher}) {
        const WeaponData* weapon = Configs::Get(Configs::WeaponsConfig).GetWeapon(type);
        ASSERT_NE(weapon, nullptr) << engine::EnumName(type);
        EXPECT_GT(weapon->FireRate, 0.0f);
        EXPECT_FALSE(weapon->Projectile.IsNullOrEmpty());
        EXPECT_FALSE(weapon->MuzzleParticleSystem.IsNullOrEmpty());
    }
}

TEST_F(AuthoredConfigsTest, PowerupWeightsAddUpToExactlyOne) {
    const PowerupsContainer& powerups = Configs::Get(Configs::PowerupsContainer);
    for (Powerup kind : {Powerup::Health, Powerup::Armour, Powerup::Stars}) {
        EXPECT_FALSE(powerups.GetPowerupConfig(kind).PickupPrefab.IsNullOrEmpty()) << engine::EnumName(kind);
    }
    float sum = 0.0f;
    for (const PowerupConfig& config : powerups.Powerups) {
        // A zero weight would leave the total untouched, so the sum below could not reveal it.
        EXPECT_NE(config.Weight, 0.0f) << engine::EnumName(config.Powerup);
        sum += config.Weight;
    }
    long long total = 0;
    for (const PowerupConfig& config : powerups.Powerups) {
        // The weights are normalised by their float sum, rounded to seven digits and then added as
        // integers, so no rounding error is hidden by a tolerance. Three equal weights would fail:
        // each becomes 333333300000000, and together they make 999999900000000 instead of 1e15.
        // New weights must therefore be chosen so that their rounded shares meet the total
        // exactly.
        total += DecimalUnits(config.Weight / sum);
    }
    EXPECT_EQ(total, 1'000'000'000'000'000LL);
}

TEST_F(AuthoredConfigsTest, EverySoundSomethingRaisesHasAClip) {
    const SoundsConfig& sounds = Configs::Get(Configs::SoundsConfig);
    for (AudioType audio :
         {AudioType::GenericUiClick, AudioType::PlayButtonClicked, AudioType::BgMusic,
          AudioType::NewScoreRecord, AudioType::VehicleUnlock, AudioType::CoinsCollection}) {
        const AudioInfo* info = sounds.GetAudioInfo(audio);
        ASSERT_NE(info, nullptr) << engine::EnumName(audio);
        EXPECT_GT(info->Volume, 0.0f);
        EXPECT_LE(info->Volume, 1.0f);
        // Looks for the clip on disk, since an entry can be complete and still name a file that is
        // not there.
        EXPECT_TRUE(std::filesystem::exists(*engine::AssetRoot::FileFor(info->Clip))) << info->Clip;
    }
    // Music is among the kinds checked for null in the loop above, so the pointer can be followed
    // here without another check.
    const AudioInfo* music = sounds.GetAudioInfo(AudioType::BgMusic);
    EXPECT_EQ(music->Nature, AudioNature::Music);
    EXPECT_TRUE(music->Loop);
}

// The credits thank the libraries and fonts the game stands on: each says what it does, its licence
// and links its home page.
TEST_F(AuthoredConfigsTest, TheCreditsNameTheStudioAndWhatTheGameStandsOn) {
    const TeamConfig& team = Configs::Get(Configs::TeamConfig);
    EXPECT_EQ(team.Studio, "Heat Run");
    EXPECT_TRUE(IsLink(team.PrivacyPolicy)) << team.PrivacyPolicy;
    for (const std::string* page :
         {&team.Discord, &team.Youtube, &team.Twitter, &team.Facebook, &team.LinkedIn}) {
        // A social page may be left empty, but the privacy policy above may not.
        EXPECT_TRUE(page->empty() || IsLink(*page)) << *page;
    }
    std::vector<std::string> names;
    for (const MemberInfo& member : team.GetMembers()) {
        names.push_back(member.Name());
        // The licence has to be named in the role text. The match is case-sensitive, so "Licence"
        // alone would not pass.
        EXPECT_THAT(member.Role(),
                    ::testing::AnyOf(::testing::HasSubstr("licence"), ::testing::HasSubstr("LGPL"),
                                     ::testing::HasSubstr("Public domain")))
            << member.Name();
        EXPECT_TRUE(IsLink(member.Url())) << member.Name();
    }
    for (const char* used :
         {"SDL2", "OpenGL and Mesa", "Bullet Physics", "OpenAL Soft", "JSON for Modern C++", "SQLite",
          "FreeType", "spdlog", "CLI11", "GoogleTest", "DejaVu Sans"}) {
        // Only these names are required; further credits are allowed and their order does not
        // matter.
        EXPECT_THAT(names, ::testing::Contains(used));
    }
}

TEST_F(AuthoredConfigsTest, UpgradesStayWithinTheirCostRange) {
    const auto& upgrades = Configs::Get(Configs::UpgradesConfig).Upgrades;
    // An exact count, so adding or removing an upgrade means changing this number too.
    ASSERT_EQ(upgrades.size(), 3u);
    for (const UpgradeData& upgrade : upgrades) {
        // The multiplier's range is 1 to 10 with both ends allowed, while the base cost must be
        // above zero.
        EXPECT_GE(upgrade.CostMultiplier, 1);
        EXPECT_LE(upgrade.CostMultiplier, 10);
        EXPECT_GT(upgrade.BaseCost, 0);
    }
}
