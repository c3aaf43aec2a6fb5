/*
 * Checks the board that is built from the stored best score and a list of rival names. The fixture
 * answers the game's value query from its own BestScore field, seeds the random numbers and
 * switches a board object on. Rows then turns the finished entries into plain values to compare.
 * BestScore has to be set before MakeBoard, because that call runs the frames in which the rows
 * are made. The name list is also tested by itself for even, repeatable draws, and broken lists
 * must be reported by both the board and the asset check.
 */
#include "game/ui/UiTestWorld.h"

#include "game/core/Events.h"
#include "game/ui/leaderboard/LeaderboardSystem.h"
#include "game/ui/leaderboard/PlayerInfoHandler.h"
#include "game/ui/leaderboard/RivalNames.h"

#include "engine/assets/AssetChecker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace game;

namespace {

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Holds copies of what an entry displays, so rows read before a board is switched off can still be
// compared after its entries are replaced.
struct Row {
    std::string Name;
    int Score = 0;
    bool White = false;
};

// A board on an object of its own under the test's view canvas, with the shipped row template and
// names, and a stored best score the test sets.
class LeaderboardSystemTest : public UiTestWorld {
protected:
    LeaderboardSystemTest() {
        UseShippedTemplate("Leaderboard/Entry");
        UseShippedTemplate("Leaderboard/RivalNames");
        // The destructor passes the same object and method to Unsubscribe, so the event does not
        // go on calling a destroyed fixture.
        Events::OnGetValue.Subscribe({this, &LeaderboardSystemTest::Stored});
        // A fixed seed gives the same rivals on each run, which keeps the test for differing
        // boards from depending on luck.
        engine::Random::Seed(7);
    }
    ~LeaderboardSystemTest() override {
        Events::OnGetValue.Unsubscribe({this, &LeaderboardSystemTest::Stored});
    }

    // Any key other than BestScore reads as 0.
    int Stored(Value key) { return key == Value::BestScore ? BestScore : 0; }

    // A fresh board object, active: its rows arrive a frame or so later the first time.
    LeaderboardSystem& MakeBoard() {
        engine::GameObject& object = Create("Board");
        // Switched off while the component is added, so that activation finds ResourcePath already
        // filled in.
        object.SetActive(false);
        auto& board = object.AddComponent<LeaderboardSystem>();
        board.leaderboardEntryPrefab.ResourcePath = "Leaderboard/Entry";
        object.SetActive(true);
        Frames(3);
        return board;
    }
    // The score goes through std::stoi, which throws if the text does not start with a number.
    // White needs an exact match of all colour parts.
    static std::vector<Row> Rows(const LeaderboardSystem& board) {
        std::vector<Row> rows;
        for (const auto& entry : board.leaderboardEntries) {
            const engine::Text& name = *entry->playerNameText;
            rows.push_back({name.Content, std::stoi(entry->playerScoreText->Content), name.Color == kWhite});
        }
        return rows;
    }

    int BestScore = 0;
};

bool EndsInDigit(const std::string& name) {
    return !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()));
}

TEST_F(LeaderboardSystemTest, WithABestScoreOf1000OneRivalLeadsThenYouThenNineBelowInOrder) {
    BestScore = 1000;
    const std::vector<Row> rows = Rows(MakeBoard());
    ASSERT_EQ(rows.size(), 11u);
    // The leader is 1 to 99 points ahead of the stored 1000.
    EXPECT_GE(rows[0].Score, 1001);
    EXPECT_LE(rows[0].Score, 1099);
    EXPECT_FALSE(rows[0].White);
    EXPECT_EQ(rows[1].Name, "You");
    EXPECT_EQ(rows[1].Score, 1000);
    EXPECT_TRUE(rows[1].White);
    std::set<char> suffixes;
    for (size_t i = 2; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].Score, 0) << i;
        EXPECT_LE(rows[i].Score, 999) << i;
        // The first comparison, at i = 2, is with the player's own 1000. Equal neighbours pass.
        EXPECT_LE(rows[i].Score, rows[i - 1].Score) << "row " << i << " is in descending order";
        EXPECT_FALSE(rows[i].White) << i;
        // An assertion rather than an expectation, because the next line calls back(), which is
        // undefined on an empty name.
        ASSERT_TRUE(EndsInDigit(rows[i].Name)) << rows[i].Name;
        suffixes.insert(rows[i].Name.back());
    }
    EXPECT_EQ(suffixes.size(), 9u) << "the nine rivals below carry the digits 1 to 9";
}

TEST_F(LeaderboardSystemTest, WithABestScoreOf0TheRivalsBelowTieWithYouAtNothing) {
    BestScore = 0;
    const std::vector<Row> rows = Rows(MakeBoard());
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_GE(rows[0].Score, 1);
    EXPECT_LE(rows[0].Score, 99);
    // Ten rows share the score 0, so the player's place among them is not fixed; the row is found
    // by its name and counted instead of being read at index 1.
    int you = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Score, 0) << i;
        if (rows[i].Name == "You") {
            ++you;
            EXPECT_TRUE(rows[i].White);
        } else {
            EXPECT_FALSE(rows[i].White) << rows[i].Name;
        }
    }
    EXPECT_EQ(you, 1);
}

TEST_F(LeaderboardSystemTest, EachActivationMakesAFreshBoardInPlaceOfTheLast) {
    BestScore = 5000;
    LeaderboardSystem& board = MakeBoard();
    const std::vector<Row> first = Rows(board);
    board.GetGameObject().SetActive(false);
    board.GetGameObject().SetActive(true);
    Frames(2);
    const std::vector<Row> second = Rows(board);
    ASSERT_EQ(second.size(), 11u);
    // Rows left over from the first activation would raise the count to 22.
    EXPECT_EQ(board.GetTransform().ChildCount(), 11) << "the old rows are gone";
    EXPECT_EQ(board.playerDataList.size(), 11u);
    EXPECT_EQ(board.playerDataList[1].name, "Player") << "the record keeps the player's own name";
    // Joins the leader's score and that of the first rival below into one number. Scores near 5000
    // stay well under the factor 100000, so the sums are equal only if both scores are.
    EXPECT_NE(first[0].Score * 100000 + first[2].Score, second[0].Score * 100000 + second[2].Score)
        << "fresh random rivals";
}

// The names come from the game's random numbers: one seed, one board; every name is as likely.
TEST(RivalNamesTest, NamesAreDrawnUniformlyAndRepeatWithTheSeed) {
    RivalNames names;
    names.Names = {"Ace", "Blaze", "Comet", "Dash"};
    std::map<std::string, int> drawn;
    engine::Random::Seed(3);
    for (int i = 0; i < 4000; ++i) {
        ++drawn[names.Draw()];
    }
    // With 4000 draws over four names, 1000 each is expected. The standard deviation is about 27,
    // so a margin of 100 leaves room for chance but not for a clear bias.
    ASSERT_EQ(drawn.size(), 4u);
    for (const auto& [name, count] : drawn) {
        EXPECT_NEAR(count, 1000, 100) << name;
    }
    engine::Random::Seed(11);
    const std::vector<PlayerData> once = LeaderboardSystem::Generate(300, names);
    // Seeding again rewinds the sequence, so both calls to Generate consume the same numbers.
    engine::Random::Seed(11);
    const std::vector<PlayerData> again = LeaderboardSystem::Generate(300, names);
    ASSERT_EQ(once.size(), again.size());
    for (size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(once[i].name, again[i].name);
        EXPECT_EQ(once[i].score, again[i].score);
    }
}

struct BadNamesCase {
    const char* Name;
    const char* Json;
    const char* Problem; // part of the error line
};

class BadRivalNamesTest : public LeaderboardSystemTest, public ::testing::WithParamInterface<BadNamesCase> {};

// The game and the asset check refuse the list alike, naming the file and what is wrong.
TEST_P(BadRivalNamesTest, ABadListIsReportedAndNoBoardIsMade) {
    // Replaces the good list from the fixture's constructor, and must come before MakeBoard so
    // that the board meets the bad one.
    Assets.Write("Leaderboard/RivalNames", GetParam().Json);
    BestScore = 1000;
    const LeaderboardSystem& board = MakeBoard();
    EXPECT_TRUE(board.leaderboardEntries.empty());
    EXPECT_EQ(board.GetTransform().ChildCount(), 0);
    EXPECT_TRUE(Logged.ContainsError("RivalNames.json")) << "the error names the file";
    EXPECT_TRUE(Logged.ContainsError(GetParam().Problem));

    const engine::AssetReport report = engine::AssetChecker::CheckAll();
    // File name and problem must stand in the same error here, while the two log checks above
    // could be met by separate lines.
    const bool named = std::any_of(report.Errors.begin(), report.Errors.end(), [](const std::string& error) {
        return error.find("RivalNames.json") != std::string::npos &&
               error.find(GetParam().Problem) != std::string::npos;
    });
    EXPECT_TRUE(named) << "the asset check says the same";
}

// Positions in the expected messages count from zero, so /Names/1 is the second name. The case
// names become part of the test names, for which GoogleTest accepts no spaces.
INSTANTIATE_TEST_SUITE_P(
    Lists, BadRivalNamesTest,
    ::testing::Values(BadNamesCase{"Empty", R"({"Names": []})", "/Names: the list is empty"},
                      BadNamesCase{"EmptyName", R"({"Names": ["Ace", ""]})", "/Names/1: is empty"},
                      BadNamesCase{"ThePlayersOwn", R"({"Names": ["Player", "Ace"]})",
                                   "/Names/0: \"Player\" is the player's own row"},
                      BadNamesCase{"NotAList", R"({"Names": "Ace"})", "/Names"}),
    [](const auto& param) { return std::string(param.param.Name); });

} // namespace
