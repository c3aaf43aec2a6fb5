/*
 * Keeps one shop slot in step with its catalogue item and turns a touch on it into events for the
 * rest of the shop. Initialize binds the item, paints the slot and then starts listening;
 * afterwards the item's own events drive the lock overlays, the cost and the selected mark, while
 * the shared click event drives the preview mark. Subscribe holds the listening together: its flag
 * lets OnEnable, OnDisable and Initialize call it in whatever order activation brings them.
 */
#include "game/ui/shop/ItemSlot.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/Item.h"
#include "game/data/ShopConfig.h"
#include "game/ui/ThumbnailSprite.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>

namespace game {
namespace {

// Takes unset references, so a template may leave out marks it has no use for.
void SetShown(const engine::Ref<engine::GameObject>& mark, bool shown) {
    if (mark) {
        mark->SetActive(shown);
    }
}

std::string CostOf(const Item& item) {
    switch (item.UnlockType) {
    case UnlockType::Coin:
        return std::to_string(item.Cost);
    case UnlockType::RewardedAd:
        // A cost of 1 reads "1 AD", a cost of 3 reads "3 ADS".
        return std::to_string(item.Cost) + (item.Cost == 1 ? " AD" : " ADS");
    case UnlockType::LevelProgression:
        return "LEVEL " + std::to_string(item.Cost);
    case UnlockType::ScoresProgression:
        return std::to_string(item.Cost) + " PTS";
    // Stars items have no cost wording: the result is empty, and OnItemLocked hides the text as
    // well.
    case UnlockType::Stars:
        break;
    }
    return {};
}

// "Vehicles/Rookie" is the Rookie.
std::string NameOf(const std::string& resourcePath) {
    // For "Vehicles/Rookie" the slash is at 8, so the name starts at 9; a path without a slash is
    // returned whole.
    const size_t slash = resourcePath.find_last_of('/');
    return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

} // namespace

void ItemSlot::Describe(engine::FieldVisitor& v) {
    v.Field("m_thumbnail", m_thumbnail);
    v.Field("m_nameText", m_nameText);
    v.Field("m_costText", m_costText);
    v.Field("m_selectedState", m_selectedState);
    v.Field("m_lockedAdState", m_lockedAdState);
    v.Field("m_lockedLevelState", m_lockedLevelState);
    v.Field("m_lockedCoinsState", m_lockedCoinsState);
    v.Field("m_lockedScoresState", m_lockedScoresState);
    v.Field("m_previewSelection", m_previewSelection);
    v.Field("m_button", m_button);
}

void ItemSlot::OnEnable() {
    if (Item) {
        Subscribe(true);
    }
}

void ItemSlot::OnDisable() {
    Subscribe(false);
}

// Once while active: the template's own activation comes before the item is known.
void ItemSlot::Subscribe(bool add) {
    // Past this check Item is set: adding demands it, and removing needs an earlier add. That
    // covers an OnDisable before Initialize.
    if (add == m_subscribed || (add && !Item)) {
        return;
    }
    m_subscribed = add;
    Events::OnItemClicked.SetSubscribed({this, &ItemSlot::OnItemClicked}, add);
    const auto listen = [add](engine::HandlerList<void()>& list, const engine::Delegate<void()>& handler) {
        if (add) {
            list += handler;
        } else {
            list -= handler;
        }
    };
    listen(Item->OnItemLocked, {this, &ItemSlot::OnItemLocked});
    listen(Item->OnItemUnlocked, {this, &ItemSlot::OnItemUnlocked});
    listen(Item->OnItemSelected, {this, &ItemSlot::OnItemSelected});
    listen(Item->OnItemUnselected, {this, &ItemSlot::OnItemUnselected});
    if (m_button) {
        listen(m_button->OnClick, {this, &ItemSlot::OnPointerClick});
    }
}

void ItemSlot::Initialize(game::Item& data) {
    // Must precede the new pointer, since the handlers are removed from whichever item the pointer
    // names.
    Subscribe(false);
    Item = &data;
    if (m_thumbnail) {
        m_thumbnail->Sprite = ThumbnailSprite(data.Thumbnail);
    }
    if (m_nameText) {
        m_nameText->Content = NameOf(data.Key());
    }
    if (data.IsLocked()) {
        OnItemLocked();
    }
    if (data.IsSelected()) {
        // This slot is not subscribed at this point and misses its own event, so both marks are
        // set by hand below.
        Events::DoFireOnItemClicked(data);
        Events::ChangeCameraFOV(data.FOV); // also when no slot before this one is there to ask for it
        SetShown(m_previewSelection, true);
        SetShown(m_selectedState, true);
    }
    GetGameObject().SetActive(true);
    // Covers a slot that was already active; if SetActive has led to OnEnable, the flag makes this
    // a no-op.
    Subscribe(IsActiveAndEnabled());
}

void ItemSlot::OnItemLocked() {
    const UnlockType type = Item->UnlockType;
    SetShown(m_lockedAdState, type == UnlockType::RewardedAd);
    SetShown(m_lockedLevelState, type == UnlockType::LevelProgression);
    SetShown(m_lockedCoinsState, type == UnlockType::Coin);
    SetShown(m_lockedScoresState, type == UnlockType::ScoresProgression);
    if (m_costText) {
        m_costText->Content = CostOf(*Item);
        m_costText->GetGameObject().SetActive(type != UnlockType::Stars);
    }
}

void ItemSlot::OnItemUnlocked() {
    SetShown(m_lockedAdState, false);
    SetShown(m_lockedLevelState, false);
    SetShown(m_lockedCoinsState, false);
    SetShown(m_lockedScoresState, false);
    if (m_costText) {
        m_costText->GetGameObject().SetActive(false);
    }
}

void ItemSlot::OnItemSelected() {
    SetShown(m_selectedState, true);
    Events::DoFireOnItemSelected(*Item);
}

void ItemSlot::OnItemUnselected() {
    SetShown(m_selectedState, false);
}

// Every slot hears every touch; only the touched one clicks, so one touch is one click sound.
void ItemSlot::OnItemClicked(const game::Item& data) {
    const bool previewed = Item && data.Key() == Item->Key();
    if (previewed) {
        Events::PlayAudio(AudioType::GenericUiClick);
    }
    // Listening slots all ask for the touched item's value, so the repeated requests agree.
    Events::ChangeCameraFOV(data.FOV);
    SetShown(m_previewSelection, previewed);
}

void ItemSlot::OnPointerClick() {
    if (!Item) {
        return;
    }
    // A locked item is only previewed; an owned one is selected before the click is announced.
    if (Item->IsUnlocked()) {
        Configs::Get(Configs::ShopConfig).SelectItem(Item->Key());
    }
    Events::DoFireOnItemClicked(*Item);
}

} // namespace game
