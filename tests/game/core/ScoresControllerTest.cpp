/*
 * Checks the score keeper through the Events hub: kills and flips go in as events, run totals come
 * back as queries, and stored values live in the in-memory preference store. A game start clears
 * the run totals, a loss adds the run's coins to the stored "Coin" total, and a continue leaves
 * the run as it was. HubSpy shows the change notices that go with writes. Several tests clear the
 * log or skip the start on purpose, to isolate a single read or write.
 */
#include "game/core/GameTestWorld.h"
#include "game/core/HubSpy.h"

#include "game/core/AbilityData.h"
#include "game/core/ScoresController.h"
#include "game/data/Configs.h"
#include "game/data/Prefs.h"
#include "game/data/RoundingNumbers.h"

#include "engine/platform/PreferenceStore.h"

#include <limits>

using namespace game;

namespace {

class ScoresControllerTest : public GameTestWorld {
protected:
    ScoresControllerTest() { Scores = &Create("Scores").AddComponent<ScoresController>(); }

    HubSpy Spy;
    ScoresController* Scores = nullptr;
};

} // namespace

TEST_F(ScoresControllerTest, EachKillIsWorthTenPointsAndFiveCoins) {
    // Coins saved earlier show that the payout adds to the total: 100 plus 3 kills at 5 coins
    // gives 115.
    Prefs::SetInt("Coin", 100);
    Events::DoFireGameStart();
    for (int i = 0; i < 3; ++i) {
        Events::UpdateKillCount(1);
    }
    EXPECT_EQ(Events::GetKills(), 3);
    EXPECT_EQ(Events::GetScores(), 30);
    EXPECT_EQ(Events::GetCoins(), 15);
    Events::DoFireGameLose();
    EXPECT_EQ(Prefs::GetInt("Coin"), 115);
    EXPECT_TRUE(Spy.Saw("ValueChanged Coin 115"));
}

TEST_F(ScoresControllerTest, EveryLossPaysOutTheWholeRunSoFar) {
    Events::DoFireGameStart();
    Events::UpdateKillCount(1);
    Events::UpdateKillCount(1);
    Events::DoFireGameLose();
    EXPECT_EQ(Prefs::GetInt("Coin"), 10);
    Events::DoFireGameContinueRewarded();
    Events::UpdateKillCount(1);
    Events::DoFireGameLose();
    // The second loss pays for all three kills again, 15 coins on top of the stored 10, and not
    // just for the one made since the continue.
    EXPECT_EQ(Prefs::GetInt("Coin"), 25) << "10 at the first loss, 15 at the second";
}

TEST_F(ScoresControllerTest, OnlyFlipsCountAsFlips) {
    Events::DoFireGameStart();
    Events::ActivateAbility(AbilityData(Ability::Flip, 0.5f, true));
    Events::ActivateAbility(AbilityData(Ability::Dash, 0.5f, true));
    Events::ActivateAbility(AbilityData(Ability::Flip, 0.5f, true));
    EXPECT_EQ(Events::GetFlips(), 2);
    EXPECT_EQ(Events::GetScores(), 0);
    EXPECT_EQ(Events::GetCoins(), 0);
}

TEST_F(ScoresControllerTest, AStartResetsTheRunAndAContinueDoesNot) {
    Events::DoFireGameStart();
    // The argument is a number of kills to add, so one raise counts two.
    Events::UpdateKillCount(2);
    Events::ActivateAbility(AbilityData(Ability::Flip, 0.5f, true));
    Events::DoFireGameContinueRewarded();
    EXPECT_EQ(Events::GetKills(), 2);
    EXPECT_EQ(Events::GetFlips(), 1);
    Events::DoFireGameStart();
    EXPECT_EQ(Events::GetKills(), 0);
    EXPECT_EQ(Events::GetScores(), 0);
    EXPECT_EQ(Events::GetCoins(), 0);
    EXPECT_EQ(Events::GetFlips(), 0);
}

TEST_F(ScoresControllerTest, TheLastStarPickupIsWhatIsStored) {
    Events::IncreaseStar(3);
    Events::IncreaseStar(1);
    // The second pickup replaces the first: 1 is stored, not the sum 4.
    EXPECT_EQ(Events::GetValue(Value::Stars), 1);
}

TEST_F(ScoresControllerTest, EveryReadLogsAndAFreshInstallReadsZero) {
    EXPECT_EQ(Events::GetValue(Value::Score), 0);
    EXPECT_TRUE(Logged.Contains("Score Value: 0"));
    // Reading a missing value gives zero without creating its key.
    EXPECT_FALSE(Prefs::HasKey("Score"));
    Events::SetValue(Value::BestScore, 420);
    // Leaves only the next read in the log, so the exact list below proves one line for one read.
    Logged.Clear();
    EXPECT_EQ(Events::GetValue(Value::BestScore), 420);
    EXPECT_EQ(Logged.Texts(engine::LogLevel::Info), (std::vector<std::string>{"BestScore Value: 420"}));
}

TEST_F(ScoresControllerTest, EveryWriteStoresAndNotifiesEvenWhenUnchanged) {
    Events::SetValue(Value::Coin, 50);
    Events::SetValue(Value::Coin, 50);
    Events::SetValue(Value::Coin, -20); // no range limits
    EXPECT_EQ(Spy.Calls, (std::vector<std::string>{"ValueChanged Coin 50", "ValueChanged Coin 50",
                                                   "ValueChanged Coin -20"}));
    // Read as text from the store itself, past the Prefs layer, to show the form in which the
    // number is kept.
    EXPECT_EQ(Store.GetString("Coin", ""), "-20");
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Info).empty()) << "writes do not log";
}

TEST_F(ScoresControllerTest, FormattedValuesNeedTheRoundingConfiguration) {
    Events::SetValue(Value::Coin, 12345);
    // Without the rounding configuration the call throws and does not fall back to the plain
    // number. With it, 12345 is cut to "12K".
    EXPECT_THROW(Events::GetValueFormatted(Value::Coin), std::logic_error);
    Configs::RoundingNumbers = std::make_shared<RoundingNumbers>();
    EXPECT_EQ(Events::GetValueFormatted(Value::Coin), "12K");
}

TEST_F(ScoresControllerTest, AnInactiveKeeperAnswersNothing) {
    Scores->GetGameObject().SetActive(false);
    // A query needs someone to answer it and throws when the keeper is inactive, whereas a plain
    // notice without a listener passes quietly. The missing "Coin" key shows that the loss paid
    // nothing.
    EXPECT_THROW(Events::GetKills(), WiringFault);
    EXPECT_THROW(Events::GetValue(Value::Coin), WiringFault);
    EXPECT_NO_THROW(Events::UpdateKillCount(1));
    EXPECT_NO_THROW(Events::DoFireGameLose());
    EXPECT_FALSE(Prefs::HasKey("Coin"));
}

TEST_F(ScoresControllerTest, SumsStopAtTheIntLimitsInsteadOfWrapping) {
    constexpr int kMost = std::numeric_limits<int>::max();
    // One kill pays 5 coins, which would pass the limit by 2, so the stored total has to stop at
    // the limit.
    Prefs::SetInt("Coin", kMost - 3);
    Events::DoFireGameStart();
    Events::UpdateKillCount(1);
    Events::DoFireGameLose();
    EXPECT_EQ(Prefs::GetInt("Coin"), kMost) << "5 coins on top of 3 short of the limit";

    Events::DoFireGameStart();
    // The kill count itself, 1073741823, still fits an int, but ten points or five coins for each
    // kill do not. Both products are held at the maximum.
    Events::UpdateKillCount(kMost / 2);
    EXPECT_EQ(Events::GetKills(), kMost / 2);
    EXPECT_EQ(Events::GetScores(), kMost);
    EXPECT_EQ(Events::GetCoins(), kMost);
}

TEST_F(ScoresControllerTest, ACoinTotalThatCannotBeReadDoesNotStopCoinsBeingEarned) {
    // Written through the store as raw text, since SetInt could only leave a readable number. The
    // value is far too large for an int and counts as zero, so two kills bring the total to 10.
    engine::PreferenceStore::Current().SetString("Coin", "1e999");
    Events::DoFireGameStart();
    Events::UpdateKillCount(2);
    Events::DoFireGameLose();
    EXPECT_EQ(Prefs::GetInt("Coin"), 10);
    // No new start lies between the losses, so the same 10 coins are paid again, now onto a
    // readable total.
    Events::DoFireGameLose();
    EXPECT_EQ(Prefs::GetInt("Coin"), 20);
}
