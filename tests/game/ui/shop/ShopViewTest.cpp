/*
 * Runs the shop over a small catalogue, with the real coins and advertising part behind it. A
 * touch on a slot puts a vehicle in the preview panel, whose buttons then buy it, count an
 * advertisement or claim a level; the tests read the outcome from the item's state, the slot's
 * overlays, the panel and the stored values. Coins set through SetCoins reach the views, while
 * values written straight to Prefs don't until the panel is shown again, and some tests rely on
 * that difference. Two tests replace the catalogue, one of them to play a restart over a store on
 * disk.
 */
#include "game/core/ConfigSamples.h"
#include "game/ui/MenuViewTestWorld.h"

#include "game/core/Events.h"
#include "game/data/Prefs.h"
#include "game/ui/shop/ItemPreviewHandler.h"
#include "game/ui/shop/ItemSlot.h"
#include "game/ui/shop/ShopViewController.h"
#include "game/ui/shop/ShopViewRefs.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace game;
using engine::AdCompletionState;
using samples::Vehicle;

namespace {

// The key under which tests script how the next rewarded showing ends; it has to match the
// placement the shop asks for.
constexpr const char* kRewarded = "Rewarded_Android";

// Takes and returns the item by value, so it can wrap a sample inside the catalogue's list.
Item WithFov(Item item, float fov) {
    item.FOV = fov;
    return item;
}

// The shop's own template over a catalogue with one vehicle of each unlock type; the Rookie is
// selected and the Husky owned.
class ShopViewTest : public MenuViewTestWorld {
protected:
    ShopViewTest() {
        Configs::LevelsConfig = samples::Levels({samples::Level("Levels/Downtown", LevelState::Selected)});
        MakeShop();
        // Drops the calls noted during set-up, so tests see what the shop itself asks for.
        Hub.Calls.clear();
    }

    // Builds the whole catalogue anew, and pointers to the old items must not be used after it.
    // The states given here are starting values: in the restart test, the states kept in the store
    // win over them.
    static void MakeShop() {
        Configs::ShopConfig = samples::Shop({
            WithFov(Vehicle("Vehicles/Rookie", ItemState::Selected), 45.0f),
            WithFov(Vehicle("Vehicles/Cabbie", ItemState::Locked, UnlockType::Coin, 500), 50.0f),
            Vehicle("Vehicles/Hauler", ItemState::Locked, UnlockType::RewardedAd, 3),
            Vehicle("Vehicles/Dune", ItemState::Locked, UnlockType::LevelProgression, 4),
            Vehicle("Vehicles/Viper", ItemState::Locked, UnlockType::ScoresProgression, 300),
            Vehicle("Vehicles/Comet", ItemState::Locked, UnlockType::Stars, 10),
            WithFov(Vehicle("Vehicles/Husky", ItemState::Unlocked), 46.0f),
        });
    }

    ShopViewController& Shop() { return dynamic_cast<ShopViewController&>(ShownView(View::Shop)); }
    ShopViewRefs& Refs() { return *Shop().GetComponent<ShopViewRefs>(); }
    ItemPreviewHandler& Preview() { return *Refs().PreviewHandler; }
    // An unknown key throws at the lookup, so a mistyped name fails loudly.
    ItemSlot& Slot(const std::string& key) { return *Shop().Items.at(key); }
    // The reference points into the current catalogue, so its address can be compared with what
    // the panel holds. Ask again after the catalogue is replaced.
    const Item& ItemOf(const std::string& key) { return *Configs::Get(Configs::ShopConfig).GetItem(key); }
    // A touch on the vehicle's slot.
    void Touch(const std::string& key) { ASSERT_TRUE(Press(*Slot(key).m_button)); }
    std::string Hint() { return Preview().m_tipText->Content; }
    bool Shown(const engine::Ref<engine::Button>& button) { return Active(&button->GetGameObject()); }
    bool Interactable(const engine::Ref<engine::Button>& button) { return button->IsInteractable(); }
    // The lock overlays of the slot that are on: "Ad", "Level", "Coins", "Scores".
    std::vector<std::string> Overlays(const std::string& key) {
        ItemSlot& slot = Slot(key);
        std::vector<std::string> on;
        // The order of this list is the order of the result. Today's expectations name one overlay
        // at most, so the order would matter first for a slot showing two.
        for (const auto& [name, mark] : {std::pair{"Ad", slot.m_lockedAdState},
                                         {"Level", slot.m_lockedLevelState},
                                         {"Coins", slot.m_lockedCoinsState},
                                         {"Scores", slot.m_lockedScoresState}}) {
            if (Active(mark.Get())) {
                on.emplace_back(name);
            }
        }
        return on;
    }
    // Reads the stored count of advertisements watched for the vehicle, not the copy held by the
    // panel.
    int Counter(const std::string& key) { return ItemPreviewHandler::StoredCounter(ItemOf(key)); }
};

TEST_F(ShopViewTest, ShowingFramesTheShopCameraListsEveryVehicleAndPreviewsTheSelectedOne) {
    // Both values are set before the view comes up, so the texts are checked as first filled, not
    // as later updated.
    SetCoins(120);
    Events::SetValue(Value::BestScore, 4321);
    Events::ShowView(View::Shop);
    Frames(3);
    EXPECT_TRUE(Hub.Saw("ChangeCameraState Shop"));
    EXPECT_EQ(Ads.CallsStartingWith("HideBanner").size(), 1u);
    EXPECT_EQ(Shop().Items.size(), 7u);
    EXPECT_EQ(Refs().CoinsText->Content, "120");
    EXPECT_EQ(Refs().TotalScoreText->Content, "4321");
    EXPECT_TRUE(Active(Slot("Vehicles/Rookie").m_selectedState.Get()));
    EXPECT_TRUE(Active(Slot("Vehicles/Rookie").m_previewSelection.Get()));
    EXPECT_FALSE(Active(Slot("Vehicles/Husky").m_selectedState.Get()));
    EXPECT_EQ(Preview().m_currentSelectedItem, &ItemOf("Vehicles/Rookie"));
    EXPECT_FALSE(Active(Preview().m_tipImage.Get())) << "the selected vehicle is owned: no hint";
    // The best score changes first, which must not end up in the coin text; the coin change after
    // it must.
    Events::SetValue(Value::BestScore, 5000);
    EXPECT_EQ(Refs().CoinsText->Content, "120") << "only the coins are shown as they change";
    SetCoins(130);
    EXPECT_EQ(Refs().CoinsText->Content, "130");

    ShowFully(View::Home); // away and back: the list is rebuilt, not added to
    ShowFully(View::Shop);
    // Seven again for seven vehicles; slots left over from the first showing would make it
    // fourteen.
    EXPECT_EQ(Refs().ItemsContainer->GetTransform().ChildCount(), 7);
}

TEST_F(ShopViewTest, EachLockedVehicleShowsTheOverlayOfItsUnlockType) {
    ShowFully(View::Shop);
    using Names = std::vector<std::string>;
    EXPECT_EQ(Overlays("Vehicles/Cabbie"), Names{"Coins"});
    EXPECT_EQ(Overlays("Vehicles/Hauler"), Names{"Ad"});
    EXPECT_EQ(Overlays("Vehicles/Dune"), Names{"Level"});
    EXPECT_EQ(Overlays("Vehicles/Viper"), Names{"Scores"});
    EXPECT_EQ(Overlays("Vehicles/Comet"), Names{}) << "stars show no overlay";
    EXPECT_EQ(Overlays("Vehicles/Rookie"), Names{});
    EXPECT_EQ(Overlays("Vehicles/Husky"), Names{});
    // A price in coins is shown as the bare number, while one in advertisements gets a suffix.
    EXPECT_EQ(Slot("Vehicles/Cabbie").m_costText->Content, "500");
    EXPECT_EQ(Slot("Vehicles/Hauler").m_costText->Content, "3 ADS");
}

TEST_F(ShopViewTest, TooFewCoinsShowTheFreeCoinsButtonUntilTheRewardedAdsMakeUpThePrice) {
    SetCoins(300);
    ShowFully(View::Shop);
    Touch("Vehicles/Cabbie");
    EXPECT_EQ(Hint(), "Unlock at 500 Coins");
    EXPECT_EQ(Preview().m_priceText->Content, "Buy");
    EXPECT_TRUE(Shown(Preview().m_buyButton));
    // With 300 of 500 coins the buy button is visible but dimmed, and the free coins button stands
    // beside it.
    EXPECT_FALSE(Interactable(Preview().m_buyButton));
    EXPECT_TRUE(Shown(Preview().m_rewardedButton));
    EXPECT_FALSE(Shown(Preview().m_watchButton));
    EXPECT_FALSE(Shown(Preview().m_unlockButton));
    EXPECT_FALSE(ItemOf("Vehicles/Cabbie").IsSelected()) << "touching a locked vehicle only previews it";
    EXPECT_TRUE(ItemOf("Vehicles/Rookie").IsSelected());

    // Three advertisements give 300 + 3 * 50 = 450, still 50 short, so both buttons must stay as
    // they were.
    for (int ad = 0; ad < 3; ++ad) {
        ASSERT_TRUE(Press(*Preview().m_rewardedButton));
    }
    EXPECT_EQ(Coins(), 450);
    EXPECT_EQ(Refs().CoinsText->Content, "450");
    EXPECT_TRUE(Active(&Preview().coinsParticles->GetGameObject()));
    EXPECT_TRUE(Shown(Preview().m_rewardedButton));
    EXPECT_FALSE(Interactable(Preview().m_buyButton));

    // The fourth makes exactly 500. Having just the price is enough, and the free coins button
    // goes at the same moment.
    ASSERT_TRUE(Press(*Preview().m_rewardedButton));
    EXPECT_EQ(Coins(), 500);
    EXPECT_TRUE(Interactable(Preview().m_buyButton));
    EXPECT_FALSE(Shown(Preview().m_rewardedButton));
}

TEST_F(ShopViewTest, AFreeCoinsAdNotWatchedToTheEndGivesNothing) {
    SetCoins(300);
    ShowFully(View::Shop);
    Touch("Vehicles/Cabbie");
    // First a showing that is skipped, then one that fails to start. The skipped outcome is
    // cleared in between, so the second press meets the failure and nothing else.
    Ads.ShowOutcomes[kRewarded] = AdCompletionState::Skipped;
    ASSERT_TRUE(Press(*Preview().m_rewardedButton));
    Ads.ShowOutcomes.clear();
    Ads.FailingShows.insert(kRewarded);
    ASSERT_TRUE(Press(*Preview().m_rewardedButton));
    EXPECT_EQ(Coins(), 300);
    EXPECT_TRUE(Shown(Preview().m_rewardedButton));
}

TEST_F(ShopViewTest, BuyingWithEnoughCoinsPaysUnlocksAndSelectsTheVehicle) {
    // Exactly the price, so the purchase must leave zero.
    SetCoins(500);
    ShowFully(View::Shop);
    Touch("Vehicles/Cabbie");
    ASSERT_TRUE(Interactable(Preview().m_buyButton));
    // Emptied after the shop is up, so the two log lines below can only come from the purchase.
    Logged.Clear();
    ASSERT_TRUE(Press(*Preview().m_buyButton));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Refs().CoinsText->Content, "0");
    EXPECT_TRUE(ItemOf("Vehicles/Cabbie").IsSelected());
    // Selecting one vehicle moves the old one from selected back to unlocked, never to locked.
    EXPECT_TRUE(ItemOf("Vehicles/Rookie").IsUnlocked()) << "the old vehicle stays owned";
    EXPECT_FALSE(Active(Slot("Vehicles/Rookie").m_selectedState.Get()));
    EXPECT_TRUE(Active(Slot("Vehicles/Cabbie").m_selectedState.Get()));
    EXPECT_EQ(Overlays("Vehicles/Cabbie"), std::vector<std::string>{});
    EXPECT_FALSE(Shown(Preview().m_buyButton));
    EXPECT_FALSE(Active(Preview().m_tipImage.Get()));
    EXPECT_FALSE(Shown(Preview().m_rewardedButton));
    EXPECT_TRUE(Logged.Contains("RemainingCoin : 0"));
    EXPECT_TRUE(Logged.Contains("Item Unlocked"));
    EXPECT_FALSE(Hub.Saw("ShowView Offer overlay"));
}

// The buy button cannot be pressed while short (it is not interactable); a buy that reaches the
// handler all the same (the coins were spent elsewhere meanwhile) asks for the offer view instead.
TEST_F(ShopViewTest, BuyingWithTooFewCoinsAsksForTheOfferViewAndChangesNothing) {
    SetCoins(500);
    ShowFully(View::Shop);
    Touch("Vehicles/Cabbie");
    // Written straight to the store, so no change is announced and the button stays pressable from
    // when there were 500. One coin short is the closest miss.
    Prefs::SetInt("Coin", 499); // behind the preview's back
    ASSERT_TRUE(Press(*Preview().m_buyButton));
    EXPECT_TRUE(Hub.Saw("ShowView Offer overlay"));
    EXPECT_EQ(Coins(), 499);
    EXPECT_TRUE(ItemOf("Vehicles/Cabbie").IsLocked());
    EXPECT_TRUE(ItemOf("Vehicles/Rookie").IsSelected());
}

TEST_F(ShopViewTest, OnlyACompletedRewardedAdCountsTowardsTheVehicle) {
    ShowFully(View::Shop);
    Touch("Vehicles/Hauler");
    EXPECT_EQ(Hint(), "Watch to unlock 0/3");
    EXPECT_TRUE(Shown(Preview().m_watchButton));
    EXPECT_FALSE(Shown(Preview().m_buyButton));

    struct Case {
        const char* Name;
        std::optional<AdCompletionState> Outcome; // none: the showing fails
        int Counter;
    };
    // The two outcomes that earn nothing come first, so the count must hold at 0 before the
    // completed one takes it to 1.
    for (const Case& c : {Case{"skipped", AdCompletionState::Skipped, 0}, Case{"failed", std::nullopt, 0},
                          Case{"completed", AdCompletionState::Completed, 1}}) {
        Ads.ShowOutcomes.clear();
        Ads.FailingShows.clear();
        if (c.Outcome) {
            Ads.ShowOutcomes[kRewarded] = *c.Outcome;
        } else {
            Ads.FailingShows.insert(kRewarded);
        }
        Frames(2); // the placement reloads after each showing
        ASSERT_TRUE(Press(*Preview().m_watchButton)) << c.Name;
        EXPECT_EQ(Counter("Vehicles/Hauler"), c.Counter) << c.Name;
        // The panel keeps its own counter for the hint, and it must agree with the stored one
        // after every outcome.
        EXPECT_EQ(Preview().m_adCounter, c.Counter) << c.Name;
    }
    EXPECT_EQ(Hint(), "Watch to unlock 1/3");
    EXPECT_TRUE(Logged.Contains("Watch Ads Remaining: 1/3"));
}

TEST_F(ShopViewTest, TheAdThatReachesTheCostUnlocksAndSelectsTheVehicle) {
    ShowFully(View::Shop);
    Touch("Vehicles/Hauler");
    // The first two advertisements move the hint to 1/3 and 2/3 and leave the vehicle locked; the
    // third, outside the loop, reaches the cost of 3.
    for (int ad = 1; ad <= 2; ++ad) {
        ASSERT_TRUE(Press(*Preview().m_watchButton));
        Frames(2);
        EXPECT_EQ(Hint(), "Watch to unlock " + std::to_string(ad) + "/3");
        EXPECT_TRUE(ItemOf("Vehicles/Hauler").IsLocked());
    }
    ASSERT_TRUE(Press(*Preview().m_watchButton));
    EXPECT_TRUE(ItemOf("Vehicles/Hauler").IsSelected());
    EXPECT_TRUE(ItemOf("Vehicles/Rookie").IsUnlocked());
    // The count stays at the cost after the unlock; it isn't reset.
    EXPECT_EQ(Counter("Vehicles/Hauler"), 3);
    EXPECT_FALSE(Shown(Preview().m_watchButton));
    EXPECT_EQ(Overlays("Vehicles/Hauler"), std::vector<std::string>{});
}

// The ad was asked for one vehicle; the player looking at another when it ends does not move it there.
TEST_F(ShopViewTest, AnAdCountsForTheVehicleItWasAskedForEvenAfterAnotherIsTouched) {
    ShowFully(View::Shop);
    Touch("Vehicles/Hauler");
    AdCallback pending; // the advertisement, held until after the touch below
    // The real part is off, so nothing answers the request before the test does.
    AdsPart->SetActive(false);
    // Keeps a copy of the callback instead of calling it, which leaves the advertisement open
    // while the player touches something else.
    struct Holder {
        AdCallback* Slot;
        void Take(const AdCallback& callback) { *Slot = callback; }
    } holder{&pending};
    Events::OnShowRewarded.Subscribe({&holder, &Holder::Take});
    ASSERT_TRUE(Press(*Preview().m_watchButton));
    Touch("Vehicles/Viper");
    ASSERT_TRUE(pending);
    // Reports the advertisement as watched now, with the Viper in the panel. The count has to
    // follow the vehicle the request was made for.
    pending(true);
    // The delegate points at a local object, so it has to come off the event before the test ends.
    Events::OnShowRewarded.Unsubscribe({&holder, &Holder::Take});
    AdsPart->SetActive(true);
    EXPECT_EQ(Counter("Vehicles/Hauler"), 1);
    EXPECT_EQ(Counter("Vehicles/Viper"), 0);
    EXPECT_EQ(Hint(), "Unlocks at Score 300") << "the panel still shows the vehicle touched last";
}

TEST_F(ShopViewTest, ALevelUnlockIsClaimedOnlyOnceEnoughLevelsAreReached) {
    // One level short of the Dune's requirement of 4, set before the panel first reads it.
    Prefs::SetInt(LevelsConfig::LevelCountKey(), 3);
    ShowFully(View::Shop);
    Touch("Vehicles/Dune");
    EXPECT_EQ(Hint(), "Unlocks at Level 3/4");
    ASSERT_TRUE(Shown(Preview().m_unlockButton));
    EXPECT_FALSE(Press(*Preview().m_unlockButton)) << "shown dimmed: a press does nothing";
    // Calls the button's submit directly, as a second way in beside the press, and the vehicle
    // must stay locked that way too.
    Preview().m_unlockButton->OnSubmit();
    EXPECT_TRUE(ItemOf("Vehicles/Dune").IsLocked());
    EXPECT_EQ(Overlays("Vehicles/Dune"), std::vector<std::string>{"Level"});

    Prefs::SetInt(LevelsConfig::LevelCountKey(), 4);
    Touch("Vehicles/Dune"); // the panel is brought up to date when shown
    ASSERT_TRUE(Press(*Preview().m_unlockButton));
    // Claiming a level unlock stops at unlocked, unlike buying or the last advertisement, which
    // also select the vehicle.
    EXPECT_TRUE(ItemOf("Vehicles/Dune").IsUnlocked()) << "unlocked, not selected";
    EXPECT_TRUE(ItemOf("Vehicles/Rookie").IsSelected());
    EXPECT_EQ(Overlays("Vehicles/Dune"), std::vector<std::string>{});
    EXPECT_FALSE(Shown(Preview().m_unlockButton));
    EXPECT_FALSE(Active(Preview().m_tipImage.Get()));
}

TEST_F(ShopViewTest, AScoreUnlockShowsItsRequirementWithNoActionToTake) {
    ShowFully(View::Shop);
    Touch("Vehicles/Viper");
    EXPECT_EQ(Hint(), "Unlocks at Score 300");
    EXPECT_TRUE(Active(Preview().m_tipImage.Get()));
    // Goes over pointers to the panel's own references, so each is looked at in place and none is
    // copied.
    for (const auto* button : {&Preview().m_buyButton, &Preview().m_watchButton, &Preview().m_unlockButton,
                               &Preview().m_rewardedButton}) {
        EXPECT_FALSE(Shown(*button));
    }
    // The Stars type has no hint text, so the Viper's text must be cleared and not left standing.
    Touch("Vehicles/Comet");
    EXPECT_EQ(Hint(), "");
}

TEST_F(ShopViewTest, TouchingAVehicleAsksForItsLensAndMarksOnlyItsSlot) {
    ShowFully(View::Shop);
    std::vector<float> lenses;
    // Notes each lens requested during the touch. Touching may ask more than once, so the last
    // value is the one that counts.
    struct Lens {
        std::vector<float>* Seen;
        void Take(float fov) { Seen->push_back(fov); }
    } lens{&lenses};
    Events::OnChangeCameraFOV.Subscribe({&lens, &Lens::Take});
    Touch("Vehicles/Cabbie");
    // Taken off at once, because the recorder lives on this test's stack.
    Events::OnChangeCameraFOV.Unsubscribe({&lens, &Lens::Take});
    ASSERT_FALSE(lenses.empty());
    // The Cabbie's own value from MakeShop; the selected Rookie has 45, so a lens left unchanged
    // would be noticed.
    EXPECT_EQ(lenses.back(), 50.0f);
    EXPECT_TRUE(Active(Slot("Vehicles/Cabbie").m_previewSelection.Get()));
    EXPECT_FALSE(Active(Slot("Vehicles/Rookie").m_previewSelection.Get()));
    EXPECT_EQ(std::count(Hub.Calls.begin(), Hub.Calls.end(), "PlayAudio GenericUiClick"), 1)
        << "one touch, one click";
}

TEST_F(ShopViewTest, LeavingAfterPreviewingALockedVehicleReturnsThePreviewToTheSelectedOne) {
    ShowFully(View::Shop);
    Touch("Vehicles/Cabbie");
    Hub.Calls.clear();
    ASSERT_TRUE(Press(*Refs().ReturnButton));
    // Checked right after the press, with no frames run: the preview goes back as part of leaving.
    EXPECT_EQ(Preview().m_currentSelectedItem, &ItemOf("Vehicles/Rookie"));
    EXPECT_TRUE(Active(Slot("Vehicles/Rookie").m_previewSelection.Get()));
    EXPECT_TRUE(Hub.Saw("PlayAudio GenericUiClick"));
    EXPECT_TRUE(Hub.Saw("ShowView Home"));
}

TEST_F(ShopViewTest, EscapeGoesBackHome) {
    ShowFully(View::Shop);
    TapKey(engine::Key::Escape);
    EXPECT_TRUE(Hub.Saw("ShowView Home"));
}

// The preference store on disk is closed and opened again, as a restart of the game does.
TEST_F(ShopViewTest, TheVehicleTouchedIsStillSelectedAfterARestart) {
    const std::filesystem::path file = Assets.Root() / "prefs.db";
    {
        auto store = engine::SqlitePreferenceStore::Open(file, nullptr);
        ASSERT_TRUE(store);
        // The disk store becomes current before the catalogue is built, so that the item states
        // are read from and saved to the file.
        engine::PreferenceStore::SetCurrent(store.get());
        MakeShop();
        ShowFully(View::Shop);
        // The Husky is already owned, so a touch selects it and does not merely preview it.
        Touch("Vehicles/Husky");
        EXPECT_TRUE(ItemOf("Vehicles/Husky").IsSelected());
        ShowFully(View::Home);                              // the slots stop listening before the store goes
        TheWorld->DestroyImmediate(Shop().GetGameObject()); // the game ends: its views and catalogue go
        // The fixture's store takes over before the scope closes the disk store, so no pointer to
        // a destroyed store is left behind.
        engine::PreferenceStore::SetCurrent(&Store);
    }
    auto reopened = engine::SqlitePreferenceStore::Open(file, nullptr);
    ASSERT_TRUE(reopened);
    engine::PreferenceStore::SetCurrent(reopened.get());
    // The samples name the Rookie as selected again; finding the Husky selected and the Rookie
    // merely unlocked shows that the stored states were used.
    MakeShop();
    EXPECT_EQ(Configs::Get(Configs::ShopConfig).GetLastSelectedItem(), &ItemOf("Vehicles/Husky"));
    EXPECT_TRUE(ItemOf("Vehicles/Rookie").IsUnlocked());
    ShowFully(View::Shop);
    EXPECT_TRUE(Active(Slot("Vehicles/Husky").m_selectedState.Get()));
    EXPECT_FALSE(Active(Slot("Vehicles/Rookie").m_selectedState.Get()));
    // The same order as at the end of the first run: the shop goes away first, then the fixture's
    // store becomes current, and the reopened one is destroyed last.
    ShowFully(View::Home);
    engine::PreferenceStore::SetCurrent(&Store);
}

// A vehicle with a preview template shows that model in the panel, on the UI layer; one without keeps
// the last model and shows its picture.
TEST_F(ShopViewTest, AVehicleWithAPreviewTemplateShowsItsModelInThePanel) {
    engine::RegisterEngineTypes();
    // Gives a copy of the item a preview template, found under the item's own key, and a picture
    // named after it. The Dune is left without either.
    auto withPreview = [](Item item) {
        item.ItemPreview.ResourcePath = item.Key();
        item.Thumbnail = "Sprites/" + item.Key();
        return item;
    };
    Configs::ShopConfig = samples::Shop({withPreview(Vehicle("Vehicles/Rookie", ItemState::Selected)),
                                         withPreview(Vehicle("Vehicles/Cabbie", ItemState::Locked)),
                                         Vehicle("Vehicles/Dune", ItemState::Locked)});
    ShowFully(View::Shop);
    Touch("Vehicles/Cabbie");
    Frames(3); // the first load of a template arrives frames later
    ASSERT_TRUE(Preview().m_itemModel);
    engine::Transform& model = *Preview().m_itemModel;
    // The model must sit in the panel's holder at zero offset and unit scale, whatever placement
    // it arrived with.
    EXPECT_EQ(model.Parent(), Preview().m_itemModelParent.Get());
    EXPECT_EQ(model.GetGameObject().Name(), "Cabbie");
    EXPECT_EQ(model.GetGameObject().Layer(), engine::Layers::NameToLayer("UI"));
    EXPECT_EQ(model.LocalPosition(), engine::Vector3(0.0f));
    EXPECT_EQ(model.LocalScale(), engine::Vector3(1.0f));
    EXPECT_FALSE(Active(&Preview().m_previewImage->GetGameObject()));

    Touch("Vehicles/Dune");
    Frames(3);
    // Compares addresses, so an equal model made anew would not pass.
    EXPECT_EQ(Preview().m_itemModel.Get(), &model) << "the last model stays";
    EXPECT_TRUE(Active(&Preview().m_previewImage->GetGameObject()));
    EXPECT_EQ(Preview().m_previewImage->Sprite, "") << "Dune has no picture in this catalogue";

    // No frame runs between the touches, so the Rookie's model may still be on its way when the
    // Cabbie is asked for. A late arrival must not be placed beside it.
    Touch("Vehicles/Rookie");
    Touch("Vehicles/Cabbie"); // both pooled now: only the last touched one is placed
    Frames(2);
    ASSERT_TRUE(Preview().m_itemModel);
    EXPECT_EQ(Preview().m_itemModel->GetGameObject().Name(), "Cabbie");
    EXPECT_EQ(Preview().m_itemModelParent->ChildCount(), 1) << "the earlier model is gone";
}

TEST_F(ShopViewTest, TheKeysMoveAVisibleFocusAlongTheListAndEnterTouchesTheFocusedVehicle) {
    ShowFully(View::Shop);
    TapKey(engine::Key::Down); // the first key focuses the top-left widget: the way back
    TapKey(engine::Key::Down);
    EXPECT_EQ(TheWorld->Service<engine::UiSystem>().Navigator().Selected(),
              Slot("Vehicles/Rookie").m_button.Get());
    // One step right goes from the first slot to the second, in catalogue order.
    TapKey(engine::Key::Right);
    engine::Selectable* focused = TheWorld->Service<engine::UiSystem>().Navigator().Selected();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused, Slot("Vehicles/Cabbie").m_button.Get());
    // Enter acts on the focused slot just as a touch would: the locked Cabbie goes into the
    // preview.
    TapKey(engine::Key::Enter);
    EXPECT_EQ(Preview().m_currentSelectedItem, &ItemOf("Vehicles/Cabbie"));
}

} // namespace
