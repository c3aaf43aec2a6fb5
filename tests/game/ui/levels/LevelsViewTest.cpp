/*
 * Drives the levels view through its real buttons and checks what it previews, selects, stores and
 * starts. The fixture fills the configs with three levels, one owned, one selected and one locked,
 * and the helpers read the view's slots and texts once it is shown. Previewing and selecting are
 * separate matters: stepping or touching moves the preview to any level, but only an unlocked one
 * becomes the current level. Requests to the rest of the game are read from the calls recorded in
 * Hub, which tests clear when only later calls should count. Levels and goals are set up before
 * the view is shown, except where a test changes one on purpose.
 */
#include "game/core/ConfigSamples.h"
#include "game/ui/MenuViewTestWorld.h"

#include "game/core/Events.h"
#include "game/core/LevelInfo.h"
#include "game/core/LevelsController.h"
#include "game/data/Prefs.h"
#include "game/ui/home/HomeViewRefs.h"
#include "game/ui/levels/LevelSlot.h"
#include "game/ui/levels/LevelsViewController.h"
#include "game/ui/levels/LevelsViewRefs.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace game;
using samples::Level;

namespace {

// These keys serve both to look levels up in the config and as the prefix of their stored values,
// as in Levels/Downtown/stars.
constexpr const char* kDowntown = "Levels/Downtown";
constexpr const char* kCanyon = "Levels/Canyon";
constexpr const char* kFrostline = "Levels/Frostline";

// Works on its own copy of the level. For Levels/Canyon the thumbnail becomes
// Sprites/Levels/Canyon, which the slot later shows as the sprite Levels/Canyon.
LevelData Named(LevelData level, const std::string& name) {
    level.LevelName = name;
    level.Thumbnail = "Sprites/" + level.BaseKey();
    return level;
}

// The levels view's own template over the three shipped levels: Downtown owned with two stars,
// Canyon selected, Frostline locked (with stars stored all the same).
class LevelsViewTest : public MenuViewTestWorld {
protected:
    LevelsViewTest() {
        Prefs::SetInt(std::string(kDowntown) + "/stars", 2);
        Prefs::SetInt(std::string(kFrostline) + "/stars", 3);
        Configs::LevelsConfig = samples::Levels({Named(Level(kDowntown, LevelState::Unlocked), "Downtown"),
                                                 Named(Level(kCanyon, LevelState::Selected), "Red Canyon"),
                                                 Named(Level(kFrostline, LevelState::Locked), "Frostline")});
        Configs::ShopConfig = samples::Shop({samples::Vehicle("Vehicles/Rookie", ItemState::Selected)});
        // Drops whatever the setup recorded, so the tests start from an empty list.
        Hub.Calls.clear();
    }

    // The cast to a reference throws if the view shown is of another type, so a wrong view ends
    // the test at once.
    LevelsViewController& View() {
        return dynamic_cast<LevelsViewController&>(ShownView(game::View::Levels));
    }
    LevelsViewRefs& Refs() { return *View().GetComponent<LevelsViewRefs>(); }
    // Slots holds pairs of key and slot in list order; at() throws on a position outside the list.
    LevelSlot& Slot(int position) { return *View().Slots.at(static_cast<size_t>(position)).second; }
    // The lookup result is dereferenced unchecked, so the key must be one of the configured
    // levels.
    const LevelData& LevelAt(const std::string& key) {
        return *Configs::Get(Configs::LevelsConfig).GetLevel(key);
    }
    std::string Current() { return Configs::Get(Configs::LevelsConfig).GetCurrentLevel()->BaseKey(); }
    bool PlayShown() { return Active(&Refs().PlayButton->GetGameObject()); }
    // Gives one flag per slot, in slot order, so a comparison with the whole vector also shows
    // that no second slot is marked.
    std::vector<bool> ChosenMarks() {
        std::vector<bool> marks;
        for (const auto& [key, slot] : View().Slots) {
            marks.push_back(Active(slot->m_selectedState.Get()));
        }
        return marks;
    }
    int Clicks() {
        return static_cast<int>(std::count(Hub.Calls.begin(), Hub.Calls.end(), "PlayAudio GenericUiClick"));
    }
    // Counts the star objects that are switched on, not the number stored, so it sees what the
    // player sees.
    int LitStars(int position) {
        const auto& stars = Slot(position).m_stars;
        return static_cast<int>(std::count_if(
            stars.begin(), stars.end(), [](const auto& star) { return Active(&star->GetGameObject()); }));
    }
};

TEST_F(LevelsViewTest, ShowingPreviewsTheSelectedLevelBetweenTwoLiveStepButtons) {
    SetCoins(75);
    Events::SetValue(Value::BestScore, 980);
    ShowFully(game::View::Levels);
    ASSERT_EQ(View().Slots.size(), 3u);
    // Positions count from zero: 1 is Canyon, the selected level, with a neighbour on either side,
    // which is why both step buttons are live.
    EXPECT_EQ(View().Index, 1);
    EXPECT_TRUE(Refs().NextButton->Interactable);
    EXPECT_TRUE(Refs().PreviousButton->Interactable);
    EXPECT_EQ(Refs().LevelNameText->Content, "Red Canyon");
    EXPECT_EQ(ChosenMarks(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Refs().TotalCoinsText->Content, "75");
    EXPECT_EQ(Refs().TotalScoresText->Content, "980");
    EXPECT_TRUE(PlayShown());
    // Compares addresses, so the view must point at the config's own entry and not at a copy of
    // it.
    EXPECT_EQ(View().LevelData, &LevelAt(kCanyon));
}

TEST_F(LevelsViewTest, EveryPreviewUpdatePlaysTheClickIncludingTheOneOfShow) {
    Events::ShowView(game::View::Levels);
    Frames(3);
    EXPECT_GE(Clicks(), 1);
    Seconds(1.1);
    // Wipes the clicks of the showing, so that the count below can only come from the press.
    Hub.Calls.clear();
    ASSERT_TRUE(Press(*Refs().PreviousButton));
    EXPECT_GE(Clicks(), 1);
}

TEST_F(LevelsViewTest, StarsLightAsEarnedAndNeverOnALockedLevel) {
    ShowFully(game::View::Levels);
    EXPECT_EQ(LitStars(0), 2);
    // Canyon is owned but has no stars stored, which reads as none.
    EXPECT_EQ(LitStars(1), 0);
    EXPECT_EQ(LitStars(2), 0) << "locked, whatever is stored";
    EXPECT_FALSE(Active(Slot(0).m_lockedAdState.Get()));
    EXPECT_TRUE(Active(Slot(2).m_lockedAdState.Get()));
    EXPECT_EQ(Slot(1).m_nameText->Content, "Red Canyon");
    EXPECT_EQ(Slot(1).m_thumbnail->Sprite, "Levels/Canyon");
}

TEST_F(LevelsViewTest, SteppingStopsAtEitherEndOfTheList) {
    ShowFully(game::View::Levels);
    ASSERT_TRUE(Press(*Refs().PreviousButton));
    EXPECT_EQ(View().Index, 0);
    EXPECT_FALSE(Refs().PreviousButton->Interactable);
    // Press reports false for a button that cannot be pressed, and the index must stay at 0.
    EXPECT_FALSE(Press(*Refs().PreviousButton)) << "not pressable at the first level";
    EXPECT_EQ(View().Index, 0);

    // Two steps lead from index 0 to 2, the last of the three levels.
    ASSERT_TRUE(Press(*Refs().NextButton));
    ASSERT_TRUE(Press(*Refs().NextButton));
    EXPECT_EQ(View().Index, 2);
    EXPECT_FALSE(Refs().NextButton->Interactable);
    EXPECT_TRUE(Refs().PreviousButton->Interactable);
    EXPECT_EQ(Refs().LevelNameText->Content, "Frostline");
}

TEST_F(LevelsViewTest, SteppingOntoALockedLevelHidesPlayAndKeepsTheLastUnlockedOneSelected) {
    ShowFully(game::View::Levels);
    EXPECT_FALSE(Active(Refs().LockedHint.Get()));
    ASSERT_TRUE(Press(*Refs().NextButton));
    EXPECT_FALSE(PlayShown());
    EXPECT_TRUE(Active(Refs().LockedHint.Get())) << "in the play button's place";
    // The preview has moved to Frostline, but the current level stays Canyon because a locked
    // level is not selected.
    EXPECT_EQ(Current(), kCanyon);
    EXPECT_EQ(ChosenMarks(), (std::vector<bool>{false, false, true})) << "the mark follows the preview";

    // The first step back lands on Canyon and the second on Downtown, so the selection passes from
    // one to the other.
    ASSERT_TRUE(Press(*Refs().PreviousButton));
    ASSERT_TRUE(Press(*Refs().PreviousButton));
    EXPECT_TRUE(PlayShown());
    EXPECT_EQ(Current(), kDowntown) << "stepping selects every unlocked level it passes";
    // Both expected states differ from the Locked passed as second argument, so a result that only
    // echoed that argument would fail. Canyon falls back to Unlocked, not Locked, when Downtown
    // takes over the selection.
    EXPECT_EQ(Prefs::GetObject(std::string(kDowntown) + "/state", LevelState::Locked), LevelState::Selected);
    EXPECT_EQ(Prefs::GetObject(std::string(kCanyon) + "/state", LevelState::Locked), LevelState::Unlocked);
}

TEST_F(LevelsViewTest, TouchingASlotPicksItsLevelAndTheStepsGoOnFromThere) {
    ShowFully(game::View::Levels);
    // A touch moves the index as well as the selection; otherwise the next step would start from
    // Canyon and land on Frostline.
    ASSERT_TRUE(Press(*Slot(0).m_button));
    EXPECT_EQ(Current(), kDowntown);
    EXPECT_EQ(View().Index, 0);
    EXPECT_EQ(Refs().LevelNameText->Content, "Downtown");
    EXPECT_FALSE(Refs().PreviousButton->Interactable);
    ASSERT_TRUE(Press(*Refs().NextButton));
    EXPECT_EQ(Current(), kCanyon);
}

TEST_F(LevelsViewTest, ALockedLevelCannotBePlayed) {
    ShowFully(game::View::Levels);
    ASSERT_TRUE(Press(*Slot(2).m_button));
    EXPECT_FALSE(Press(*Refs().PlayButton)) << "the play button is hidden";
    // Even a press that reaches the view (the button shown by some other path) is refused.
    Refs().PlayButton->GetGameObject().SetActive(true);
    ASSERT_TRUE(Press(*Refs().PlayButton));
    Frames(5);
    EXPECT_FALSE(Hub.Saw("LoadCurrentLevel"));
    EXPECT_FALSE(Hub.Saw("GameStart"));
    // The refusal leaves a log line, which tells it apart from a press that was simply lost.
    EXPECT_TRUE(Logged.Contains("LevelsView: the picked level is locked; it cannot be played"));
}

TEST_F(LevelsViewTest, PlayLoadsTheCurrentLevelThenThePickedOneThenStartsTheRunOnce) {
    engine::RegisterEngineTypes(); // the levels' lights and render settings
    Create("Levels").AddComponent<LevelsController>();
    ShowFully(game::View::Levels);
    ASSERT_TRUE(Press(*Refs().PreviousButton)); // Downtown
    ASSERT_TRUE(Press(*Refs().PlayButton));
    ASSERT_TRUE(Press(*Refs().PlayButton)); // an impatient second press
    Frames(10);
    const std::vector<std::string> wanted = {"PlayAudio PlayButtonClicked", "LoadCurrentLevel",
                                             "LoadLevel Levels/Downtown", "GameStart"};
    // Keeps just the four calls of interest in their recorded order, so other sounds and requests
    // do not disturb the comparison.
    std::vector<std::string> seen;
    std::copy_if(Hub.Calls.begin(), Hub.Calls.end(), std::back_inserter(seen), [&](const std::string& call) {
        return std::find(wanted.begin(), wanted.end(), call) != wanted.end();
    });
    // The second press clicks but asks for nothing while the first one's loads are on their way.
    EXPECT_EQ(seen, (std::vector<std::string>{"PlayAudio PlayButtonClicked", "LoadCurrentLevel",
                                              "PlayAudio PlayButtonClicked", "LoadLevel Levels/Downtown",
                                              "GameStart"}));
}

TEST_F(LevelsViewTest, TheHomeViewsPlayLeadsHereAndPlayHereStartsTheRun) {
    engine::RegisterEngineTypes();
    Create("Levels").AddComponent<LevelsController>();
    ShowFully(game::View::Home);
    auto& home = *ShownView(game::View::Home).GetComponent<HomeViewRefs>();
    ASSERT_TRUE(Press(*home.TapToStartButton));
    Frames(3);
    Seconds(1.1);
    ASSERT_TRUE(Events::GetIsViewActive(game::View::Levels));
    EXPECT_FALSE(Events::GetIsViewActive(game::View::Home));
    ASSERT_TRUE(Press(*Refs().PlayButton));
    Frames(10);
    // Nothing was stepped or touched here, so the run starts on the level the fixture left
    // selected.
    EXPECT_TRUE(Hub.Saw("LoadLevel Levels/Canyon"));
    EXPECT_TRUE(Hub.Saw("GameStart"));
}

TEST_F(LevelsViewTest, ReturningGoesHomeAndPreviewsTheCurrentLevelAgain) {
    ShowFully(game::View::Levels);
    ASSERT_TRUE(Press(*Refs().NextButton)); // onto locked Frostline
    Hub.Calls.clear();
    std::vector<std::string> previews;
    // The event calls a method on an object, so this small local type supplies one. A local class
    // cannot reach the function's variables, hence the pointer to the list.
    struct Preview {
        std::vector<std::string>* Seen;
        void Take(const LevelData& level) { Seen->push_back(level.BaseKey()); }
    } preview{&previews};
    // Subscribed after the step onto Frostline, so only previews caused by the return button are
    // recorded.
    Events::OnClickLevel.Subscribe({&preview, &Preview::Take});
    ASSERT_TRUE(Press(*Refs().ReturnButton));
    Events::OnClickLevel.Unsubscribe({&preview, &Preview::Take});
    EXPECT_TRUE(Hub.Saw("ShowView Home"));
    // One preview, of Canyon: it was still the current level while locked Frostline was on show.
    EXPECT_EQ(previews, std::vector<std::string>{kCanyon});
}

TEST_F(LevelsViewTest, EscapeGoesBackHome) {
    ShowFully(game::View::Levels);
    TapKey(engine::Key::Escape);
    EXPECT_TRUE(Hub.Saw("ShowView Home"));
}

} // namespace

// The three goals cover each wording in turn, starting with Canyon's because it is the selected
// level.
TEST_F(LevelsViewTest, ThePreviewSaysWhatARunOnTheLevelHasToDoToWinIt) {
    Configs::LevelsConfig->Levels[0].Goal = {GoalKind::SurviveSeconds, 120};
    Configs::LevelsConfig->Levels[1].Goal = {GoalKind::DestroyPursuers, 50};
    Configs::LevelsConfig->Levels[2].Goal = {GoalKind::HeatLevel, 8};
    ShowFully(game::View::Levels);
    ASSERT_NE(Refs().GoalText.Get(), nullptr) << "the levels template has no goal text";
    EXPECT_EQ(Refs().GoalText->Content, "Goal: destroy 50 pursuers");
    ASSERT_TRUE(Press(*Refs().NextButton));
    EXPECT_EQ(Refs().GoalText->Content, "Goal: reach heat level 8") << "a locked level says it too";
    ASSERT_TRUE(Press(*Slot(0).m_button));
    // 120 seconds are written as minutes and seconds.
    EXPECT_EQ(Refs().GoalText->Content, "Goal: survive 2:00");
    // Changed while the view is up. Stepping from Downtown back to Canyon must read the goal
    // afresh and clear the text, not leave Downtown's line standing.
    Configs::LevelsConfig->Levels[1].Goal = {};
    ASSERT_TRUE(Press(*Refs().NextButton));
    EXPECT_EQ(Refs().GoalText->Content, "") << "a level without a goal says none";
}
