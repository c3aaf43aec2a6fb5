/*
 * Exercises LevelsConfig and its LevelData entries: which level is current, how a win moves the
 * selection, and how bad catalogues are reported. A level's state is read from Prefs under its
 * StateKey and falls back to the configured state when nothing is stored, so tests change the
 * situation either through the level operations or by writing Prefs directly. The current level is
 * derived from those states, while the progress index and count are tracked apart from them.
 * Handlers on a level run before its new state is stored, and several tests depend on that order.
 */
#include "game/core/ConfigSamples.h"
#include "game/core/GameTestWorld.h"

#include "game/data/Prefs.h"

#include <functional>

using namespace game;
using samples::Level;

namespace {

// Each test gets its own three-level catalogue, already initialised when the test body starts.
class LevelsConfigTest : public GameTestWorld {
protected:
    // Three levels as a fresh install configures them.
    std::shared_ptr<LevelsConfig> Config = samples::Levels({Level("Levels/City", LevelState::Selected),
                                                            Level("Levels/Desert", LevelState::Locked),
                                                            Level("Levels/Snow", LevelState::Locked)});
    // These return references into Config->Levels, so they stay valid only while that vector is
    // neither resized nor replaced.
    const LevelData& City() const { return Config->Levels[0]; }
    const LevelData& Desert() const { return Config->Levels[1]; }
    const LevelData& Snow() const { return Config->Levels[2]; }

    // States in catalogue order, so one comparison covers every level and catches a change to a
    // level the test did not mean to touch.
    std::vector<LevelState> States() const {
        std::vector<LevelState> states;
        for (const LevelData& level : Config->Levels) {
            states.push_back(level.GetLevelState());
        }
        return states;
    }
    // Used where a test must show that exactly one level is selected; GetCurrentLevel alone would
    // hide a second one.
    int SelectedCount() const {
        int count = 0;
        for (const LevelData& level : Config->Levels) {
            count += level.IsSelected() ? 1 : 0;
        }
        return count;
    }
};

} // namespace

// With nothing stored, the configured Selected state makes City current. The index starts at 0 and
// the count at 1, so the count is one ahead of the index.
TEST_F(LevelsConfigTest, AFreshInstallStartsOnTheConfiguredLevel) {
    EXPECT_EQ(Config->GetCurrentLevel(), &City());
    EXPECT_EQ(Config->GetCurrentLevelCount(), 1);
    EXPECT_EQ(Config->GetCurrentLevelIndex(), 0);
    EXPECT_EQ(City().GetStarsCount(), 0);
    // Lookups return the address of the entry inside the catalogue, not of a copy, and null for a
    // key that is not listed.
    EXPECT_EQ(Config->GetLevel("Levels/Desert"), &Desert());
    EXPECT_EQ(Config->GetLevel("Levels/Nowhere"), nullptr);
    EXPECT_TRUE(Logged.Contains("LevelsConfig ---> Initialized."));
    EXPECT_FALSE(Prefs::HasKey(City().StateKey())) << "reading states writes nothing";
}

// Selection is changed by hand here, one level at a time. Unselecting stores Unlocked, so City
// remains playable, and Snow is not touched.
TEST_F(LevelsConfigTest, ChangingTheSelectionMovesTheCurrentLevel) {
    Desert().UnlockLevel();
    City().UnselectLevel();
    Desert().SelectLevel();
    EXPECT_EQ(States(),
              (std::vector<LevelState>{LevelState::Unlocked, LevelState::Selected, LevelState::Locked}));
    EXPECT_EQ(Config->GetCurrentLevel(), &Desert());
    EXPECT_TRUE(City().IsUnlocked());
    EXPECT_TRUE(Logged.Contains("Levels/Desert/state Value: Selected"));
    EXPECT_TRUE(Logged.Contains("Levels/City/state Value: Unlocked"));
}

// Snow is stored as Selected before Desert, yet Desert is current: position in the catalogue
// decides, not the order of writing.
TEST_F(LevelsConfigTest, TheEarlierOfTwoSelectedLevelsIsCurrent) {
    Prefs::SetObject(Snow().StateKey(), LevelState::Selected);
    Prefs::SetObject(City().StateKey(), LevelState::Unlocked);
    Prefs::SetObject(Desert().StateKey(), LevelState::Selected);
    EXPECT_EQ(Config->GetCurrentLevel(), &Desert());
    Prefs::SetObject(Desert().StateKey(), LevelState::Completed);
    Prefs::SetObject(Snow().StateKey(), LevelState::Completed);
    // Completed does not count as selected, so with no Selected level left the result is null.
    EXPECT_EQ(Config->GetCurrentLevel(), nullptr);
}

// A handler that reads the level during the notification must still see the old state. Each
// operation runs on the same level with its own notification, chosen through a pointer to member.
TEST_F(LevelsConfigTest, StateOperationsAnnounceBeforeTheyStore) {
    struct Case {
        const char* Operation;
        std::function<void(const LevelData&)> Run;
        engine::HandlerList<void()> LevelData::*Notification;
        LevelState Stored;
    };
    const Case cases[] = {
        {"lock", [](const LevelData& l) { l.LockLevel(); }, &LevelData::OnLevelLocked, LevelState::Locked},
        {"unlock", [](const LevelData& l) { l.UnlockLevel(); }, &LevelData::OnLevelUnlocked,
         LevelState::Unlocked},
        {"select", [](const LevelData& l) { l.SelectLevel(); }, &LevelData::OnLevelSelected,
         LevelState::Selected},
        {"unselect", [](const LevelData& l) { l.UnselectLevel(); }, &LevelData::OnLevelUnselected,
         LevelState::Unlocked},
        {"complete", [](const LevelData& l) { l.CompleteLevel(2); }, &LevelData::OnLevelCompleted,
         LevelState::Completed},
    };
    LevelData& level = Config->Levels[1];
    for (const Case& c : cases) {
        // The starting state has to differ from the one the operation stores, or old and new could
        // not be told apart. Lock starts from Completed and ends Locked; complete starts from
        // Locked and ends Completed.
        Prefs::SetObject(level.StateKey(),
                         LevelState::Completed == c.Stored ? LevelState::Locked : LevelState::Completed);
        // Records the state as read at the moment of the notification, which is the only way to
        // observe the order from outside.
        struct Watcher {
            const LevelData* Level;
            LevelState Seen = LevelState::Locked;
            void Handle() { Seen = Level->GetLevelState(); }
        } watcher{&level};
        const LevelState before = level.GetLevelState();
        level.*c.Notification += {&watcher, &Watcher::Handle};
        // Cleared just before the operation so that the log comparison below sees only what this
        // operation wrote.
        Logged.Clear();
        c.Run(level);
        // The watcher lives for one pass of the loop, so its handler must be removed before the
        // pass ends or the level would keep a pointer to a dead object.
        level.*c.Notification -= {&watcher, &Watcher::Handle};
        EXPECT_EQ(watcher.Seen, before) << c.Operation << ": the handler saw the new state";
        EXPECT_EQ(level.GetLevelState(), c.Stored) << c.Operation;
        EXPECT_EQ(Logged.Texts(engine::LogLevel::Info),
                  (std::vector<std::string>{"Levels/Desert/state Value: " + engine::EnumName(c.Stored)}))
            << c.Operation;
    }
    // The complete case runs last with 2 stars, and that count is still stored after the loop.
    EXPECT_EQ(level.GetStarsCount(), 2);
}

// Both faults make Initialize throw invalid_argument and skip its closing log line. The message
// has to identify the culprit: the repeated key itself, or the index when there is no key to show,
// where "level 1" is the second entry.
TEST_F(LevelsConfigTest, InitializeRefusesDuplicateAndMissingKeys) {
    struct Case {
        const char* What;
        std::vector<LevelData> Levels;
        const char* Named;
    };
    const Case cases[] = {
        {"a key listed twice",
         {Level("Levels/City", LevelState::Selected), Level("Levels/City", LevelState::Locked)},
         "\"Levels/City\""},
        {"a level without a template",
         {Level("Levels/City", LevelState::Selected), Level("", LevelState::Locked)},
         "level 1"},
    };
    for (const Case& c : cases) {
        LevelsConfig config;
        config.Levels = c.Levels;
        Logged.Clear();
        try {
            config.Initialize();
            ADD_FAILURE() << c.What << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.Named), std::string::npos) << e.what();
        }
        EXPECT_FALSE(Logged.Contains("LevelsConfig ---> Initialized.")) << c.What;
        // Entries are added to the lookup in order, so those ahead of the bad one can still be
        // found after the throw. For the repeated key, the first entry keeps its place.
        EXPECT_EQ(config.GetLevel("Levels/City"), &config.Levels[0]) << "the map keeps what came before";
    }
}

// A wrong goal is named by its field, at load and by the asset check, and costs nothing else: the level
// stays listed, looked up and playable.
TEST_F(LevelsConfigTest, ABadOrMissingGoalIsNamedAndTheLevelStays) {
    struct Case {
        const char* What;
        LevelGoal Goal;
        const char* Problem;
    };
    // A goal left entirely at its defaults is reported as missing as a whole. Once a target such
    // as 5 is set, only the Kind is reported, and with a kind set, a target below 1 is reported
    // together with its value.
    const Case cases[] = {
        {"no goal", {}, "/Levels/1/Goal: missing; a level needs a goal"},
        {"no kind", {GoalKind::None, 5}, "/Levels/1/Goal/Kind: missing"},
        {"a target of 0",
         {GoalKind::DestroyPursuers, 0},
         "/Levels/1/Goal/Target: expected a whole number of 1 or more, found 0"},
        {"a negative target",
         {GoalKind::SurviveSeconds, -30},
         "/Levels/1/Goal/Target: expected a whole number of 1 or more, found -30"},
    };
    for (const Case& c : cases) {
        LevelsConfig config;
        config.Levels = {Level("Levels/City", LevelState::Selected),
                         Level("Levels/Desert", LevelState::Locked)};
        config.Levels[1].Goal = c.Goal;
        std::vector<std::string> problems;
        config.Validate(problems);
        // Exactly one problem: a bad goal must not set off further complaints about the same level
        // or its healthy neighbour.
        ASSERT_EQ(problems.size(), 1u) << c.What;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the problem may carry more text after it.
        EXPECT_EQ(problems[0].rfind(c.Problem, 0), 0u) << c.What << ": " << problems[0];

        Logged.Clear();
        EXPECT_NO_THROW(config.Initialize()) << c.What;
        // Initialize logs the same problem that Validate returns, with the catalogue name in
        // front, and does not throw.
        EXPECT_TRUE(Logged.ContainsError(std::string("LevelsConfig: ") + c.Problem)) << c.What;
        EXPECT_TRUE(Logged.Contains("LevelsConfig ---> Initialized.")) << c.What;
        EXPECT_EQ(config.GetLevel("Levels/Desert"), &config.Levels[1]) << c.What;
        EXPECT_FALSE(config.Levels[1].Goal.IsValid()) << c.What;
    }
}

// The next level is selected even though it was Locked. After the first win the index goes from 0
// to 1 and the count from 1 to 2; after the second they stand at 2 and 3.
TEST_F(LevelsConfigTest, WinningMovesTheSelectionToTheNextLevel) {
    Config->MarkCompleted(City().BaseKey(), 3);
    EXPECT_EQ(States(),
              (std::vector<LevelState>{LevelState::Completed, LevelState::Selected, LevelState::Locked}));
    EXPECT_EQ(Config->GetCurrentLevelIndex(), 1);
    EXPECT_EQ(Config->GetCurrentLevelCount(), 2);
    EXPECT_EQ(City().GetStarsCount(), 3);
    EXPECT_EQ(Config->GetCurrentLevel(), &Desert());

    Config->MarkCompleted(Desert().BaseKey(), 3);
    EXPECT_EQ(States(),
              (std::vector<LevelState>{LevelState::Completed, LevelState::Completed, LevelState::Selected}));
    EXPECT_EQ(Config->GetCurrentLevelIndex(), 2);
    EXPECT_EQ(Config->GetCurrentLevelCount(), 3);
    EXPECT_EQ(City().GetStarsCount(), 3) << "an earlier level keeps its stars";
}

// There is no level after Snow, so it ends up Selected instead of Completed. Its stars are kept,
// and the index stays at 2 and the count at 3 instead of pointing past the end.
TEST_F(LevelsConfigTest, WinningTheLastLevelSelectsItAgain) {
    Config->MarkCompleted(City().BaseKey(), 3);
    Config->MarkCompleted(Desert().BaseKey(), 3);
    Config->MarkCompleted(Snow().BaseKey(), 3);
    EXPECT_EQ(Config->GetCurrentLevel(), &Snow());
    EXPECT_EQ(Snow().GetStarsCount(), 3);
    EXPECT_EQ(Config->GetCurrentLevelIndex(), 2);
    EXPECT_EQ(Config->GetCurrentLevelCount(), 3);
    EXPECT_EQ(SelectedCount(), 1);
}

// Progress records the furthest point reached. Winning City again selects Desert, which was
// already Completed, while the index stays at 2.
TEST_F(LevelsConfigTest, ReplayingAnEarlierLevelDoesNotGrowTheProgress) {
    Config->MarkCompleted(City().BaseKey(), 3);
    Config->MarkCompleted(Desert().BaseKey(), 3); // Snow reached: index 2, count 3
    // Move the selection back by hand, as a player choosing an older level would. This leaves Snow
    // Unlocked, which is the state expected for it at the end.
    Snow().UnselectLevel();
    City().SelectLevel();
    Config->MarkCompleted(City().BaseKey(), 3);
    EXPECT_EQ(States(),
              (std::vector<LevelState>{LevelState::Completed, LevelState::Selected, LevelState::Unlocked}));
    EXPECT_EQ(Config->GetCurrentLevelIndex(), 2);
    EXPECT_EQ(Config->GetCurrentLevelCount(), 3);
}

// The level being completed need not be the only one selected at that moment. Snow is cleared to
// Unlocked and Desert, the successor of City, is selected, so the follower is counted from the
// completed key and not from the current selection.
TEST_F(LevelsConfigTest, AWinLeavesExactlyOneLevelSelected) {
    Prefs::SetObject(Snow().StateKey(), LevelState::Selected); // the levels view moved the selection on
    Config->MarkCompleted(City().BaseKey(), 3);
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_EQ(Config->GetCurrentLevel(), &Desert());
    EXPECT_EQ(Snow().GetLevelState(), LevelState::Unlocked);
}

// The missing index key shows that the call leaves Prefs alone, rather than storing progress that
// happens to equal the default.
TEST_F(LevelsConfigTest, CompletingAnUnknownKeyChangesNothing) {
    Config->MarkCompleted("Levels/Nowhere", 3);
    EXPECT_EQ(States(),
              (std::vector<LevelState>{LevelState::Selected, LevelState::Locked, LevelState::Locked}));
    EXPECT_FALSE(Prefs::HasKey(LevelsConfig::LevelIndexKey()));
}

// ChangeSelection touches two levels, so a handler that throws halfway could leave none or two
// selected. The exception reaches the caller and the old selection stands.
TEST_F(LevelsConfigTest, AChangeOfLevelThatAHandlerBreaksOffLeavesTheOldOneSelected) {
    struct Refuser {
        void Handle() { throw std::runtime_error("the view could not update"); }
    } refuser;
    const LevelData& city = Config->Levels[0];
    const LevelData& desert = Config->Levels[1];
    desert.UnlockLevel();
    Config->Levels[1].OnLevelSelected += {&refuser, &Refuser::Handle};
    EXPECT_THROW(Config->ChangeSelection(desert.BaseKey()), std::runtime_error);
    EXPECT_EQ(Config->GetCurrentLevel(), &city);

    // With the refusing handler gone the same call succeeds, so the failed attempt left nothing
    // behind that blocks a retry. City then drops to Unlocked.
    Config->Levels[1].OnLevelSelected -= {&refuser, &Refuser::Handle};
    Config->ChangeSelection(desert.BaseKey());
    EXPECT_EQ(Config->GetCurrentLevel(), &desert);
    EXPECT_EQ(city.GetLevelState(), LevelState::Unlocked);
}

// Stored states can leave no level selected. Initialize repairs this and warns; Completed counts
// as unlocked for the purpose, so Desert is taken, while City, stored as Locked, is passed over.
TEST_F(LevelsConfigTest, AStartWithNoLevelSelectedSelectsTheFirstUnlockedOne) {
    Prefs::SetObject(Config->Levels[0].StateKey(), LevelState::Locked);
    Prefs::SetObject(Config->Levels[1].StateKey(), LevelState::Completed);
    // The fixture has already initialised this catalogue once, so earlier lines are dropped before
    // the second run.
    Logged.Clear();
    Config->Initialize();
    EXPECT_EQ(Config->GetCurrentLevel(), &Config->Levels[1]);
    EXPECT_EQ(Logged.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"LevelsConfig: no level is Selected; selecting \"" +
                                        Config->Levels[1].BaseKey() + "\", the first one unlocked"}));
}
