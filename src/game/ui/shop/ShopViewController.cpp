#include "game/ui/shop/ShopViewController.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/ResourceLoader.h"
#include "game/data/ShopConfig.h"
#include "game/ui/GenericViewTransition.h"
#include "game/ui/ClickListeners.h"
#include "game/ui/shop/ItemSlot.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void ShopViewController::RegisterEvents() {
    Subscribe(true);
}

void ShopViewController::UnregisterEvents() {
    Subscribe(false);
}

void ShopViewController::Subscribe(bool add) {
    Events::OnValueChanged.SetSubscribed({this, &ShopViewController::OnValueChanged}, add);
    ListenClicks(this, {{Refs().ReturnButton, &ShopViewController::OnReturnClicked}}, add);
    ListenBackKey(*this, {this, &ShopViewController::OnBackKey}, add);
}

void ShopViewController::Show(const std::any&) {
    Events::ChangeCameraState(CameraState::Shop, false);
    Refs().Require(Refs().ViewTransition, "ViewTransition").Show(true);
    m_backKey.Shown();
    // The slot template is pooled after the first showing and then arrives inside this call.
    engine::Ref<ShopViewController> self(this);
    ResourceLoader::Load<ItemSlot>(Refs().ItemSlotPrefab, [self](const AssetPtr& slotTemplate) {
        if (self && self->IsActiveAndEnabled()) {
            self->BuildSlots(slotTemplate);
        }
    });
    Refs().Require(Refs().CoinsText, "CoinsText").Content = std::to_string(Events::GetValue(Value::Coin));
    Refs().Require(Refs().TotalScoreText, "TotalScoreText").Content =
        std::to_string(Events::GetValue(Value::BestScore));
    Events::DoHideBanner();
}

void ShopViewController::Hide(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
}

// Old slots leave the list and the hub at once; their objects go at the end of the frame.
void ShopViewController::DestroySlots() {
    for (auto& [key, slot] : Items) {
        if (slot) {
            slot->GetGameObject().SetActive(false);
            GetWorld().Destroy(slot->GetGameObject());
        }
    }
    Items.clear();
}

void ShopViewController::BuildSlots(const std::shared_ptr<const engine::Asset>& slotTemplate) {
    DestroySlots();
    if (!slotTemplate) {
        return; // the loader has said what was wrong
    }
    engine::RectTransform& container = Refs().Require(Refs().ItemsContainer, "ItemsContainer");
    for (Item& item : Configs::Get(Configs::ShopConfig).Items) {
        engine::GameObject* made = engine::Instantiate(*slotTemplate, &container.GetTransform());
        ItemSlot* slot = made ? made->GetComponent<ItemSlot>() : nullptr;
        if (!slot) {
            return;
        }
        slot->Initialize(item);
        Items[item.Key()] = slot;
        if (item.IsSelected()) {
            CarryFocus(*this, slot->m_button.Get());
        }
    }
}

// Only the coins are on show here; other values change nothing.
void ShopViewController::OnValueChanged(Value key, int value) {
    if (key == Value::Coin) {
        Refs().Require(Refs().CoinsText, "CoinsText").Content = std::to_string(value);
    }
}

// The preview and the camera's lens go back to the selected vehicle on the way out.
void ShopViewController::OnReturnClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    if (const Item* selected = Configs::Get(Configs::ShopConfig).GetLastSelectedItem()) {
        auto found = Items.find(selected->Key());
        if (found != Items.end() && found->second) {
            found->second->OnPointerClick();
        }
    }
    Events::ShowView(View::Home, false);
}

// The back key leaves the shop, unless an overlay (the offer) is over it.
void ShopViewController::OnBackKey() {
    if (m_backKey.Open() && !Events::GetIsViewActive(View::Offer)) {
        OnReturnClicked();
    }
}

} // namespace game
