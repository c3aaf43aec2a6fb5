/*
 * Tests how the shop keeps track of which vehicles are locked, unlocked or selected. States are
 * read from preferences by item key, with the configured state as the fallback, and SelectItem
 * moves the selection by unselecting the old item and then selecting the new one. Notifications
 * run before the new state is stored, so a handler sees the old state and can break off the change
 * by throwing. The fixture's three vehicles, one selected and two locked with different unlock
 * types, are the starting point for most of the tests.
 */
#include "game/core/ConfigSamples.h"
#include "game/core/GameTestWorld.h"

#include "game/data/Prefs.h"

using namespace game;
using samples::Vehicle;

namespace {

class ShopConfigTest : public GameTestWorld {
protected:
    std::shared_ptr<ShopConfig> Config =
        samples::Shop({Vehicle("Vehicles/Rookie", ItemState::Selected),
                       Vehicle("Vehicles/Cruiser", ItemState::Locked, UnlockType::Coin, 500),
                       Vehicle("Vehicles/Charger", ItemState::Locked, UnlockType::ScoresProgression, 1000)});
    // These accessors rely on the list order above; the tests also use the same indexes directly
    // on Config->Items when attaching handlers.
    const Item& Rookie() const { return Config->Items[0]; }
    const Item& Cruiser() const { return Config->Items[1]; }
    const Item& Charger() const { return Config->Items[2]; }
};

// Counts the notifications of one item.
struct ItemWatcher {
    std::vector<std::string> Seen;
    void Selected() { Seen.push_back("selected"); }
    void Unselected() { Seen.push_back("unselected"); }

    // Adds or removes both handlers. Removal builds new delegates from the same object and method,
    // so it has to be called on the watcher that was added.
    void Watch(Item& item, bool add) {
        const engine::Delegate<void()> selected(this, &ItemWatcher::Selected);
        const engine::Delegate<void()> unselected(this, &ItemWatcher::Unselected);
        item.OnItemSelected = add ? item.OnItemSelected + selected : item.OnItemSelected - selected;
        item.OnItemUnselected = add ? item.OnItemUnselected + unselected : item.OnItemUnselected - unselected;
    }
};

} // namespace

TEST_F(ShopConfigTest, AFreshInstallSelectsTheConfiguredVehicle) {
    EXPECT_EQ(Config->GetLastSelectedItem(), &Rookie());
    // Cruiser is locked too and comes earlier in the list, but its unlock type is Coin, so the
    // search passes over it.
    EXPECT_EQ(Config->GetScoresProgressionItem(), &Charger());
    EXPECT_EQ(Config->GetItem("Vehicles/Cruiser"), &Cruiser());
    EXPECT_EQ(Config->GetItem("Vehicles/Nothing"), nullptr);
    EXPECT_TRUE(Logged.Contains("ShopConfig ---> Initialize(); completed"));
    // The state came from the configuration; reading it must not write it to the store.
    EXPECT_FALSE(Prefs::HasKey(Rookie().Key()));
}

TEST_F(ShopConfigTest, UnlockedMeansOwnedButNotSelected) {
    Cruiser().UnlockItem();
    EXPECT_TRUE(Cruiser().IsUnlocked());
    EXPECT_FALSE(Cruiser().IsSelected());
    EXPECT_FALSE(Rookie().IsUnlocked());
    EXPECT_TRUE(Rookie().IsSelected());
    EXPECT_FALSE(Rookie().IsLocked());
}

TEST_F(ShopConfigTest, AnUnlockedScoreVehicleIsNoLongerTheNextOne) {
    Charger().UnlockItem();
    // Charger was the sole vehicle with the ScoresProgression type, so once it is unlocked there
    // is no candidate left.
    EXPECT_EQ(Config->GetScoresProgressionItem(), nullptr);
}

TEST_F(ShopConfigTest, SelectingMovesTheSelectionAndLogsEachWrite) {
    Cruiser().UnlockItem();
    // Drops the lines logged by the unlock and by setup, so that the comparison below sees just
    // the two writes of the selection.
    Logged.Clear();
    Config->SelectItem(Cruiser().Key());
    EXPECT_EQ(Config->GetLastSelectedItem(), &Cruiser());
    EXPECT_EQ(Rookie().GetItemState(), ItemState::Unlocked);
    EXPECT_EQ(
        Logged.Texts(engine::LogLevel::Info),
        (std::vector<std::string>{"Vehicles/Rookie Value: Unlocked", "Vehicles/Cruiser Value: Selected"}));
    // Selected is saved as the text 2, so that number has to stay the same for existing saves to
    // keep their meaning.
    EXPECT_EQ(Store.GetString("Vehicles/Cruiser", ""), "2");
}

TEST_F(ShopConfigTest, SelectingTheSelectedItemUnselectsAndReselectsIt) {
    ItemWatcher watcher;
    watcher.Watch(Config->Items[0], true);
    Logged.Clear();
    // The item is both the old and the new selection, so it goes through both steps: two
    // notifications and two logged writes, ending as selected.
    Config->SelectItem(Rookie().Key());
    watcher.Watch(Config->Items[0], false);
    EXPECT_EQ(watcher.Seen, (std::vector<std::string>{"unselected", "selected"}));
    EXPECT_EQ(Logged.Texts(engine::LogLevel::Info).size(), 2u);
    EXPECT_TRUE(Rookie().IsSelected());
}

TEST_F(ShopConfigTest, SelectingAnUnknownKeyOnlyUnselects) {
    // The current item is unselected even though the key matches nothing, which leaves the shop
    // with no selection.
    Config->SelectItem("Vehicles/Nothing");
    EXPECT_EQ(Config->GetLastSelectedItem(), nullptr);
    Config->SelectItem(Cruiser().Key());
    EXPECT_EQ(Config->GetLastSelectedItem(), &Cruiser()) << "with nothing selected it only selects";
}

TEST_F(ShopConfigTest, TheEarlierOfTwoSelectedItemsIsTheSelectedOne) {
    // Written straight to the preferences, because SelectItem would not leave two items selected.
    // Cruiser is at index 1 and Charger at index 2, so list position decides although Charger was
    // written first.
    Prefs::SetObject(Charger().Key(), ItemState::Selected);
    Prefs::SetObject(Rookie().Key(), ItemState::Unlocked);
    Prefs::SetObject(Cruiser().Key(), ItemState::Selected);
    EXPECT_EQ(Config->GetLastSelectedItem(), &Cruiser());
}

TEST_F(ShopConfigTest, ANotificationSeesTheOldState) {
    struct Watcher {
        const Item* Watched;
        // Starts as a value the test does not expect, so finding Locked afterwards proves that the
        // handler ran.
        ItemState Seen = ItemState::Selected;
        void Handle() { Seen = Watched->GetItemState(); }
    } watcher{&Cruiser()};
    Config->Items[1].OnItemUnlocked += {&watcher, &Watcher::Handle};
    Cruiser().UnlockItem();
    EXPECT_EQ(watcher.Seen, ItemState::Locked);
    EXPECT_EQ(Cruiser().GetItemState(), ItemState::Unlocked);
}

TEST_F(ShopConfigTest, InitializeRefusesDuplicateAndMissingKeys) {
    // The first list repeats a key and the second has an empty one.
    for (const auto& items :
         {std::vector<Item>{Vehicle("Vehicles/A", ItemState::Selected),
                            Vehicle("Vehicles/A", ItemState::Locked)},
          std::vector<Item>{Vehicle("Vehicles/A", ItemState::Selected), Vehicle("", ItemState::Locked)}}) {
        ShopConfig config;
        config.Items = items;
        Logged.Clear();
        EXPECT_THROW(config.Initialize(), std::invalid_argument);
        EXPECT_FALSE(Logged.Contains("ShopConfig ---> Initialize(); completed"));
        // A lookup still works after the refusal, and for the repeated key it returns the entry at
        // index 0.
        EXPECT_EQ(config.GetItem("Vehicles/A"), &config.Items[0]);
    }
}

TEST_F(ShopConfigTest, AChangeOfVehicleThatAHandlerBreaksOffLeavesTheOldOneSelected) {
    struct Refuser {
        void Handle() { throw std::runtime_error("a slot could not update"); }
    } refuser;
    Cruiser().UnlockItem();
    Config->Items[1].OnItemSelected += {&refuser, &Refuser::Handle};
    // Rookie's unselect step comes first, then this handler throws during Cruiser's select step.
    // Neither new state may be stored by then, or the shop would be left with nothing selected.
    EXPECT_THROW(Config->SelectItem(Cruiser().Key()), std::runtime_error);
    EXPECT_EQ(Config->GetLastSelectedItem(), &Rookie()) << "the unselect before it is not stored alone";
    EXPECT_TRUE(Cruiser().IsUnlocked());

    // The handler has to go before the retry, or the same exception would end it again.
    Config->Items[1].OnItemSelected -= {&refuser, &Refuser::Handle};
    Config->SelectItem(Cruiser().Key());
    EXPECT_EQ(Config->GetLastSelectedItem(), &Cruiser());
    EXPECT_TRUE(Rookie().IsUnlocked());
}

TEST_F(ShopConfigTest, AStartWithNoVehicleSelectedSelectsTheFirstOwnedOne) {
    struct Case {
        const char* What;
        std::vector<ItemState> Stored; // for Rookie, Cruiser, Charger
        const char* Selected;
    };
    const Case cases[] = {
        {"the first owned vehicle",
         {ItemState::Locked, ItemState::Unlocked, ItemState::Unlocked},
         "Vehicles/Cruiser"},
        {"none owned: the first listed",
         {ItemState::Locked, ItemState::Locked, ItemState::Locked},
         "Vehicles/Rookie"},
    };
    for (const Case& c : cases) {
        // Sets the states of all three vehicles, so the selection that Initialize made in the
        // previous case does not carry over.
        for (size_t i = 0; i < c.Stored.size(); ++i) {
            Prefs::SetObject(Config->Items[i].Key(), c.Stored[i]);
        }
        Logged.Clear();
        Config->Initialize();
        ASSERT_NE(Config->GetLastSelectedItem(), nullptr) << c.What;
        // In the first case Cruiser and Charger are both owned, and the one at index 1 wins over
        // the one at index 2.
        EXPECT_EQ(Config->GetLastSelectedItem()->Key(), c.Selected) << c.What;
        // Stored[1] is Unlocked in the first case and Locked in the second, so it tells which
        // ending the warning should have.
        EXPECT_EQ(
            Logged.Texts(engine::LogLevel::Warning),
            (std::vector<std::string>{
                std::string("ShopConfig: no vehicle is Selected; selecting \"") + c.Selected + "\", the " +
                (c.Stored[1] == ItemState::Unlocked ? "first one owned" : "first one listed")}))
            << c.What;
    }
}
