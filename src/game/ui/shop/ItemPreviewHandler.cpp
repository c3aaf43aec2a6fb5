/*
 * Drives the shop's preview of one vehicle: its picture or model, the hint on how to get it, and
 * the buttons that fit its way of unlocking. A click on a shop item sets m_currentSelectedItem,
 * and Refresh derives what is shown from that record, the coin balance, the level count and the
 * stored ad counters. A handler that changes any of these calls Refresh afterwards. Model loads
 * and rewarded ads answer through callbacks that hold a Ref to this object and, where the vehicle
 * matters, its key rather than a pointer, so a late answer can be checked against the present
 * state.
 */
#include "game/ui/shop/ItemPreviewHandler.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/Item.h"
#include "game/data/LevelsConfig.h"
#include "game/data/Prefs.h"
#include "game/data/ResourceLoader.h"
#include "game/data/ShopConfig.h"
#include "game/ui/ThumbnailSprite.h"
#include "game/ui/ClickListeners.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticles.h"

#include <fmt/core.h>

namespace game {
namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// An unset button is passed on as null, which the other overload ignores, so Refresh needs no
// check of its own before showing or hiding one.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    SetShown(button ? &button->GetGameObject() : nullptr, shown);
}

// The ad hint counts up: with one ad watched of a cost of 3 it reads "Watch to unlock 1/3". A
// Stars item falls out of the switch to the empty string, so its tip has no text.
std::string HintFor(const Item& item) {
    switch (item.UnlockType) {
    case UnlockType::Coin:
        return fmt::format("Unlock at {0} Coins", item.Cost);
    case UnlockType::RewardedAd:
        return fmt::format("Watch to unlock {0}/{1}", ItemPreviewHandler::StoredCounter(item), item.Cost);
    case UnlockType::LevelProgression:
        return fmt::format("Unlocks at Level {0}/{1}",
                           Configs::Get(Configs::LevelsConfig).GetCurrentLevelCount(), item.Cost);
    case UnlockType::ScoresProgression:
        return fmt::format("Unlocks at Score {0}", item.Cost);
    case UnlockType::Stars:
        break;
    }
    return {};
}

// The previously selected vehicle becomes owned and `item` the selected one, stored as one.
void OwnAndSelect(const Item& item) {
    const ShopConfig& shop = Configs::Get(Configs::ShopConfig);
    // The old selection is looked up and released before the new one is made; in the other order
    // the lookup could return `item` itself and release it again.
    if (const Item* selected = shop.GetLastSelectedItem()) {
        selected->UnselectItem();
    }
    item.UnlockItem();
    item.SelectItem();
}

} // namespace

void ItemPreviewHandler::Describe(engine::FieldVisitor& v) {
    v.Field("m_previewImage", m_previewImage);
    v.Field("m_priceText", m_priceText);
    v.Field("m_tipImage", m_tipImage);
    v.Field("m_tipText", m_tipText);
    v.Field("m_buyButton", m_buyButton);
    v.Field("m_watchButton", m_watchButton);
    v.Field("m_unlockButton", m_unlockButton);
    v.Field("m_rewardedButton", m_rewardedButton);
    v.Field("m_itemModelParent", m_itemModelParent);
    v.Field("coinsParticles", coinsParticles);
}

void ItemPreviewHandler::OnEnable() {
    Subscribe(true);
}

void ItemPreviewHandler::OnDisable() {
    Subscribe(false);
}

void ItemPreviewHandler::Subscribe(bool add) {
    ListenClicks(this,
                 {{m_buyButton, &ItemPreviewHandler::OnBuyClicked},
                  {m_watchButton, &ItemPreviewHandler::OnWatchClicked},
                  {m_unlockButton, &ItemPreviewHandler::OnUnlockClicked},
                  {m_rewardedButton, &ItemPreviewHandler::OnRewardedClicked}},
                 add);
    Events::OnItemClicked.SetSubscribed({this, &ItemPreviewHandler::OnItemClicked}, add);
}

// Derived from the item's key, so each vehicle keeps its own count of watched ads. Changing the
// suffix would lose the counts players have already stored.
std::string ItemPreviewHandler::CounterKey(const Item& item) {
    return item.Key() + "/counter";
}

int ItemPreviewHandler::StoredCounter(const Item& item) {
    return Prefs::GetInt(CounterKey(item), 0);
}

void ItemPreviewHandler::OnItemClicked(const Item& data) {
    // The catalogue's own record: the payload may be a copy.
    m_currentSelectedItem = nullptr;
    // Matching is by key, and the pointer kept is into the catalogue's list, so it holds only
    // while that list's items stay where they are. Without a match the selection is null and
    // Refresh leaves the display as it was.
    for (Item& item : Configs::Get(Configs::ShopConfig).Items) {
        if (item.Key() == data.Key()) {
            m_currentSelectedItem = &item;
        }
    }
    Refresh();
}

// Works everything out again from the selected record, so it can be called after any change. An
// owned vehicle has the tip and all four buttons hidden.
void ItemPreviewHandler::Refresh() {
    if (!m_currentSelectedItem) {
        return;
    }
    const Item& item = *m_currentSelectedItem;
    const bool locked = item.IsLocked();
    const int coins = Events::GetValue(Value::Coin);
    if (item.UnlockType == UnlockType::Coin && m_priceText) {
        m_priceText->Content = "Buy";
    }
    if (item.UnlockType == UnlockType::RewardedAd) {
        m_adCounter = StoredCounter(item);
    }
    if (m_buyButton) {
        // With 300 coins and a cost of 500 the buy button is shown dimmed, and the rewarded button
        // further down appears beside it to offer free coins.
        m_buyButton->Interactable = coins >= item.Cost;
    }
    // An item has a single unlock type, so at most one of these three buttons is shown.
    SetShown(m_buyButton, locked && item.UnlockType == UnlockType::Coin);
    SetShown(m_watchButton, locked && item.UnlockType == UnlockType::RewardedAd);
    SetShown(m_unlockButton, locked && item.UnlockType == UnlockType::LevelProgression);
    if (m_unlockButton && item.UnlockType == UnlockType::LevelProgression) {
        // Shown dimmed until enough levels are reached, so it does not look like it would work.
        m_unlockButton->Interactable =
            Configs::Get(Configs::LevelsConfig).GetCurrentLevelCount() >= item.Cost;
    }
    SetShown(m_tipImage.Get(), locked);
    if (m_tipText) {
        m_tipText->Content = HintFor(item);
    }
    ShowPicture(item);
    SetShown(m_rewardedButton, locked && item.UnlockType == UnlockType::Coin && coins < item.Cost);
}

// A vehicle without a preview template shows its thumbnail; the last model stays until another
// vehicle's model arrives.
void ItemPreviewHandler::ShowPicture(const Item& item) {
    if (item.ItemPreview.IsNullOrEmpty()) {
        if (m_previewImage) {
            m_previewImage->GetGameObject().SetActive(true);
            m_previewImage->Sprite = ThumbnailSprite(item.Thumbnail);
        }
        return;
    }
    engine::Ref<ItemPreviewHandler> self(this);
    // Copied, because the selection may have changed by the time the load answers; ShowModel
    // compares the two.
    const std::string key = item.Key();
    ResourceLoader::Load<engine::GameObject>(item.ItemPreview.ResourcePath,
                                             [self, key](const AssetPtr& preview) {
                                                 if (self) {
                                                     self->ShowModel(key, preview);
                                                 }
                                             });
}

// A model that arrives after the player has moved on to another vehicle is not shown.
void ItemPreviewHandler::ShowModel(const std::string& key,
                                   const std::shared_ptr<const engine::Asset>& preview) {
    // A failed load arrives as null and also ends here, leaving the present picture or model in
    // place.
    if (!preview || !m_currentSelectedItem || m_currentSelectedItem->Key() != key || !m_itemModelParent) {
        return;
    }
    if (m_previewImage) {
        m_previewImage->GetGameObject().SetActive(false);
    }
    if (m_itemModel) {
        GetWorld().Destroy(m_itemModel->GetGameObject());
    }
    // Cleared before the new model is made, so a failed Instantiate leaves no reference to the one
    // just destroyed.
    m_itemModel.Reset();
    engine::GameObject* model = engine::Instantiate(*preview, m_itemModelParent.Get());
    if (!model) {
        return;
    }
    engine::Transform& transform = model->GetTransform();
    // The template's own place, turn and scale are overwritten, so each model sits at the parent's
    // origin at the parent's scale.
    transform.SetLocalPosition(engine::Vector3(0.0f));
    transform.SetLocalRotation(engine::kIdentityRotation);
    transform.SetLocalScale(engine::Vector3(1.0f));
    model->SetLayer(engine::Layers::NameToLayer("UI"));
    m_itemModel = &transform;
}

void ItemPreviewHandler::OnBuyClicked() {
    if (!m_currentSelectedItem || !m_currentSelectedItem->IsLocked() ||
        m_currentSelectedItem->UnlockType != UnlockType::Coin) {
        return;
    }
    const Item& item = *m_currentSelectedItem;
    // Read again at the click, since the balance may have changed since Refresh last set the
    // button. Past the check below the remainder cannot be negative: 700 coins less a cost of 500
    // leaves 200.
    const int coins = Events::GetValue(Value::Coin);
    if (coins < item.Cost) {
        Events::ShowView(View::Offer, true);
        return;
    }
    {
        // The vehicle and the coins paid for it are stored together or not at all.
        Prefs::Transaction purchase;
        OwnAndSelect(item);
        Events::SetValue(Value::Coin, coins - item.Cost);
        purchase.Commit();
    }
    engine::Log::Info("RemainingCoin : {0}", coins - item.Cost);
    Refresh();
    engine::Log::Info("Item Unlocked");
}

// The ad counts for the vehicle it was asked for, even if another one is previewed when it ends.
void ItemPreviewHandler::OnWatchClicked() {
    if (!m_currentSelectedItem) {
        return;
    }
    engine::Ref<ItemPreviewHandler> self(this);
    const std::string key = m_currentSelectedItem->Key();
    Events::DoShowRewarded([self, key](bool watched) {
        if (self) {
            self->OnAdWatchedForItem(key, watched);
        }
    });
}

// The vehicle is looked up again by key and must still be locked, as it may have been unlocked
// while the ad ran. An ad not watched to its reward changes nothing but still refreshes.
void ItemPreviewHandler::OnAdWatchedForItem(const std::string& key, bool watched) {
    const Item* item = Configs::Get(Configs::ShopConfig).GetItem(key);
    if (watched && item && item->IsLocked()) {
        const int counter = StoredCounter(*item);
        // With a cost of 3, the first two ads store 1 and 2; at the third, 2 + 1 is no longer
        // below 3, so the vehicle is unlocked and the counter is stored as 3.
        if (counter + 1 < item->Cost) {
            Prefs::SetInt(CounterKey(*item), counter + 1, true);
            engine::Log::Info("Watch Ads Remaining: {0}/{1}", counter + 1, item->Cost);
        } else {
            // One transaction, so the full counter and the unlocked, selected vehicle are stored
            // together.
            Prefs::Transaction unlock;
            OwnAndSelect(*item);
            Prefs::SetInt(CounterKey(*item), item->Cost, true);
            unlock.Commit();
            engine::Log::Info("Item Unlocked");
        }
    }
    Refresh();
}

// Unlike OnWatchClicked this carries no key: the reward is coins for the player, whichever vehicle
// is previewed when the ad ends.
void ItemPreviewHandler::OnRewardedClicked() {
    engine::Ref<ItemPreviewHandler> self(this);
    Events::DoShowRewarded([self](bool watched) {
        if (self) {
            self->OnAdWatchedForCoins(watched);
        }
    });
}

void ItemPreviewHandler::OnAdWatchedForCoins(bool watched) {
    if (watched) {
        if (coinsParticles) {
            coinsParticles->GetGameObject().SetActive(true);
        }
        // The balance is read when the ad ends, not when it was asked for, so coins gained or
        // spent in between are kept. The Refresh below may then light the buy button.
        Events::SetValue(Value::Coin, Events::GetValue(Value::Coin) + kFreeCoins);
        if (coinsParticles) {
            coinsParticles->Play();
        }
    }
    Refresh();
}

void ItemPreviewHandler::OnUnlockClicked() {
    if (!m_currentSelectedItem || !m_currentSelectedItem->IsLocked()) {
        return;
    }
    // The same test that dims the button in Refresh, made again at the click so that the unlock
    // does not depend on the button's state.
    if (Configs::Get(Configs::LevelsConfig).GetCurrentLevelCount() >= m_currentSelectedItem->Cost) {
        m_currentSelectedItem->UnlockItem();
        Refresh();
    }
}

} // namespace game
