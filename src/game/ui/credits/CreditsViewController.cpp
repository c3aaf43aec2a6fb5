#include "game/ui/credits/CreditsViewController.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/TeamConfig.h"
#include "game/ui/ClickListeners.h"
#include "game/ui/GenericViewTransition.h"
#include "game/ui/credits/MemberSlot.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AddressOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

const TeamConfig& Team() {
    return Configs::Get(Configs::TeamConfig);
}

} // namespace

// The card template arrives in this call once it has been loaded; the first time, a frame or so later.
void CreditsViewController::Show(const std::any&) {
    Refs().Require(Refs().StudioText, "StudioText").Content = Team().Studio;
    Refs().Require(Refs().ViewTransition, "ViewTransition").Show(true);
    m_backKey.Shown();
    CarryFocus(*this, Refs().ReturnButton.Get());
    engine::Ref<CreditsViewController> self(this);
    ResourceLoader::Load<MemberSlot>(Refs().MemberSlotPrefab.ResourcePath,
                                     [self](const AssetPtr& slotTemplate) {
                                         if (self && self->IsActiveAndEnabled()) {
                                             self->BuildSlots(slotTemplate);
                                         }
                                     });
}

void CreditsViewController::Hide(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
}

// A card per member, never two at once for one member: a showing that follows another before its cards
// went replaces them. A name listed twice would leave a card no one removes, so it is shown once.
void CreditsViewController::BuildSlots(const AssetPtr& slotTemplate) {
    ClearSlots();
    if (!slotTemplate) {
        engine::Log::Error("Credits: the member card \"{}\" is not a MemberSlot template; no cards are shown",
                           Refs().MemberSlotPrefab.ResourcePath);
        return;
    }
    engine::RectTransform& container = Refs().Require(Refs().SlotsContainer, "SlotsContainer");
    for (const MemberInfo& member : Team().GetMembers()) {
        if (m_slots.contains(member.Name())) {
            engine::Log::Error("Credits: \"{}\" is listed twice in TeamConfig; shown once", member.Name());
            continue;
        }
        engine::GameObject* card = engine::Instantiate(*slotTemplate, &container.GetTransform());
        MemberSlot* slot = card ? card->GetComponent<MemberSlot>() : nullptr;
        if (slot) {
            card->SetName(member.Name());
            slot->Initialize(member);
            m_slots.emplace(member.Name(), slot);
        }
    }
}

void CreditsViewController::ClearSlots() {
    for (auto& [name, slot] : m_slots) {
        if (slot) {
            engine::GameObject& card = slot->GetGameObject();
            card.SetActive(false); // out of the list at once; gone at the end of the frame
            GetWorld().Destroy(card);
        }
    }
    m_slots.clear();
}

void CreditsViewController::RegisterEvents() {
    Listen(true);
}

void CreditsViewController::UnregisterEvents() {
    Listen(false);
}

void CreditsViewController::OnDisable() {
    BaseUiViewController::OnDisable();
    ClearSlots();
}

void CreditsViewController::Listen(bool add) {
    CreditsViewRefs& refs = Refs();
    ListenClicks(this,
                 {{refs.ReturnButton, &CreditsViewController::OnReturnClicked},
                  {refs.YouTubeButton, &CreditsViewController::OnYouTubeClicked},
                  {refs.DiscordButton, &CreditsViewController::OnDiscordClicked},
                  {refs.LinkedInButton, &CreditsViewController::OnLinkedInClicked},
                  {refs.TwitterButton, &CreditsViewController::OnTwitterClicked},
                  {refs.FacebookButton, &CreditsViewController::OnFacebookClicked}},
                 add);
    ListenBackKey(*this, {this, &CreditsViewController::OnBackKey}, add);
}

void CreditsViewController::OnReturnClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::ShowView(View::Settings, false);
}

void CreditsViewController::OnBackKey() {
    if (m_backKey.Open()) {
        OnReturnClicked();
    }
}

// The studio's pages play no sound; an address that is not a web page is refused and logged.
void CreditsViewController::OnYouTubeClicked() {
    engine::OpenWebAddress(Team().Youtube);
}

void CreditsViewController::OnDiscordClicked() {
    engine::OpenWebAddress(Team().Discord);
}

void CreditsViewController::OnLinkedInClicked() {
    engine::OpenWebAddress(Team().LinkedIn);
}

void CreditsViewController::OnTwitterClicked() {
    engine::OpenWebAddress(Team().Twitter);
}

void CreditsViewController::OnFacebookClicked() {
    engine::OpenWebAddress(Team().Facebook);
}

} // namespace game
