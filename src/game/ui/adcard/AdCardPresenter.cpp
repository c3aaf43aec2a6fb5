/*
 * Mirrors the local ad network on screen by polling it each frame; it keeps no advertisement
 * timing of its own. Start loads the card template, OnTemplate wires its buttons, and from then on
 * Update draws the card first and the banner second. Clicks go back to the network, and their
 * effect shows when a later Update reads its state. The flag m_cardUp links the two drawings: it
 * marks the start of a showing and keeps the banner down meanwhile.
 */
#include "game/ui/adcard/AdCardPresenter.h"

#include "game/data/ResourceLoader.h"
#include "game/ui/Required.h"
#include "game/ui/adcard/AdCardRefs.h"
#include "game/ui/adcard/HouseAds.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <array>
#include <cmath>

namespace game {
namespace {

// A dynamic_cast of null is null, so one test covers both no network and another kind. It is
// looked up on each use, so a network installed later is picked up.
engine::LocalAdNetwork* LocalNetwork() {
    return dynamic_cast<engine::LocalAdNetwork*>(engine::AdNetwork::CurrentOrNull());
}

// Called every frame, so it touches the object only when the state changes.
void SetShown(engine::Component& part, bool shown) {
    if (part.GetGameObject().ActiveSelf() != shown) {
        part.GetGameObject().SetActive(shown);
    }
}

constexpr float kBadgePadding = 20.0f; // canvas units around a badge's words
constexpr float kBannerMargin = 12.0f; // canvas units between the banner and the screen's edges

int WholeSeconds(float seconds) {
    return static_cast<int>(std::ceil(std::max(0.0f, seconds) - 1e-3f));
}

// Anchor and pivot of the banner at each position, in BannerPosition's order.
constexpr std::array<engine::Vector2, 7> kBannerAnchors{
    {{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}}};

} // namespace

AdCardPresenter& AdCardPresenter::Create(engine::World& world) {
    engine::GameObject& object = world.CreateGameObject("AdScreen");
    world.DontDestroyOnLoad(object);
    object.AddComponent<engine::Canvas>().SortingOrder = kSortingOrder;
    return object.AddComponent<AdCardPresenter>();
}

AdCardRefs* AdCardPresenter::Refs() const {
    return m_refs.Get();
}

void AdCardPresenter::Start() {
    // The load may finish after this component is destroyed, so the callback tests a reference.
    const engine::Ref<AdCardPresenter> self = this;
    ResourceLoader::Load<engine::GameObject>(kTemplatePath, [self](const AssetPtr& asset) {
        if (self) {
            self->OnTemplate(asset);
        }
    });
}

void AdCardPresenter::OnTemplate(const std::shared_ptr<const engine::Asset>& asset) {
    // Without a template m_refs stays null and Update returns early.
    if (!asset) {
        engine::Log::Error("ad card: no template \"{}\" in the assets; advertisements play unseen",
                           kTemplatePath);
        return;
    }
    engine::GameObject* card = engine::Instantiate(*asset, &GetTransform());
    AdCardRefs* refs = card ? card->GetComponent<AdCardRefs>() : nullptr;
    if (!refs) {
        engine::Log::Error("ad card: the template \"{}\" has no AdCardRefs", kTemplatePath);
        return;
    }
    m_refs = refs;
    Required(refs->CloseButton, *refs, "CloseButton").OnClick += {this, &AdCardPresenter::OnClose};
    Required(refs->Body, *refs, "Body").OnClick += {this, &AdCardPresenter::OnBodyClick};
    // Both start hidden whatever the template says; PresentBanner relies on this, as it fills and
    // places the banner only when it finds it inactive.
    SetShown(Required(refs->Card, *refs, "Card"), false);
    SetShown(Required(refs->Banner, *refs, "Banner"), false);
}

void AdCardPresenter::OnDestroy() {
    // The card or its buttons may already be gone at this point, so each is tested before its
    // listener is removed.
    if (AdCardRefs* refs = m_refs.Get()) {
        if (refs->CloseButton) {
            refs->CloseButton->OnClick -= {this, &AdCardPresenter::OnClose};
        }
        if (refs->Body) {
            refs->Body->OnClick -= {this, &AdCardPresenter::OnBodyClick};
        }
    }
}

void AdCardPresenter::Update() {
    engine::LocalAdNetwork* network = LocalNetwork();
    if (!m_refs || !network) {
        return;
    }
    // The order matters: PresentBanner reads the m_cardUp that PresentCard has just set.
    PresentCard(*network);
    PresentBanner(*network);
}

void AdCardPresenter::PresentCard(engine::LocalAdNetwork& network) {
    AdCardRefs& refs = *m_refs;
    const engine::LocalAdNetwork::Showing* showing = network.CurrentShowing();
    if (!showing) {
        SetShown(*refs.Card, false);
        // Makes the next showing pick a new house ad.
        m_cardUp = false;
        return;
    }
    // True only on the first frame of a showing, so the ad stays the same while it runs.
    if (!m_cardUp) {
        FillHouseAd();
        m_cardUp = true;
    }
    SetShown(*refs.Card, true);
    const bool rewarded = showing->Format == engine::AdFormat::Rewarded;
    const float left = showing->SecondsLeft();
    // The floor keeps the divisions below from dividing by zero. With 12 of 30 seconds left the
    // ring is filled to 0.4 and the progress bar is scaled to 0.6.
    const float length = std::max(showing->Timing.Seconds, 1e-3f);
    PresentBadges(rewarded ? "REWARDED AD" : "AD", network.TestMode());
    Required(refs.CountdownText, refs, "CountdownText").Content = std::to_string(WholeSeconds(left));
    Required(refs.CountdownRing, refs, "CountdownRing").SetFillAmount(left / length);
    Required(refs.Progress, refs, "Progress")
        .GetTransform()
        .SetLocalScale({1.0f - left / length, 1.0f, 1.0f});
    SetShown(*refs.CloseButton, showing->CanClose());
    std::string hint;
    if (rewarded) {
        hint = showing->CanClose() ? "Watch to the end for your reward; closing now gives none"
                                   : "Watch to the end for your reward";
    } else {
        // If closing is allowed after 5 seconds and 1.5 have passed, 3.5 remain and the text says
        // 4.
        hint = showing->CanClose() ? "You can close this ad now"
                                   : "You can close this ad in " +
                                         std::to_string(WholeSeconds(showing->Timing.ClosableAfterSeconds -
                                                                     static_cast<float>(showing->Elapsed)));
    }
    Required(refs.Hint, refs, "Hint").Content = hint;
}

void AdCardPresenter::PresentBadges(const char* kind, bool testMode) {
    AdCardRefs& refs = *m_refs;
    engine::Text& badge = Required(refs.Badge, refs, "Badge");
    engine::RectTransform& plate = Required(refs.BadgePlate, refs, "BadgePlate");
    engine::RectTransform& test = Required(refs.TestBadge, refs, "TestBadge");
    badge.Content = kind;
    // Measured after the new words are set, because the plate's width follows them. Words 100 wide
    // give a plate of 140; with the plate at x 30 the test badge lands at 30 + 140 + 20 = 190.
    plate.SizeDelta.x = badge.PreferredSize().x + 2.0f * kBadgePadding;
    test.AnchoredPosition.x = plate.AnchoredPosition.x + plate.SizeDelta.x + kBadgePadding;
    SetShown(test, testMode);
}

void AdCardPresenter::FillHouseAd() {
    AdCardRefs& refs = *m_refs;
    // The counter moves on with each fill, and card and banner share it.
    const HouseAd ad = PickHouseAd(m_nextHouseAd++, refs.VehicleColors);
    Required(refs.Eyebrow, refs, "Eyebrow").Content = ad.Eyebrow;
    Required(refs.Eyebrow, refs, "Eyebrow").Color = ad.Accent;
    Required(refs.Headline, refs, "Headline").Content = ad.Headline;
    Required(refs.Tagline, refs, "Tagline").Content = ad.Tagline;
    Required(refs.Details, refs, "Details").Content = ad.Details;
    Required(refs.ActionText, refs, "ActionText").Content = ad.Action;
    Required(refs.Picture, refs, "Picture").Color = ad.Accent;
    Required(refs.Action, refs, "Action").Color = ad.Accent;
    // The banner's parts are filled along with the card's, so both carry the same ad.
    Required(refs.BannerText, refs, "BannerText").Content = ad.BannerLine;
    Required(refs.BannerAccent, refs, "BannerAccent").Color = ad.Accent;
}

void AdCardPresenter::PresentBanner(const engine::LocalAdNetwork& network) {
    AdCardRefs& refs = *m_refs;
    // A full-screen advertisement covers everything, the banner too.
    const bool shown = network.BannerShown() && !m_cardUp;
    // Only when the banner comes up, which includes its return after a full-screen advertisement;
    // each return therefore brings the next house ad.
    if (shown && !refs.Banner->GetGameObject().ActiveSelf()) {
        if (!m_cardUp) {
            FillHouseAd();
        }
        // The position is used as an index, so the table must keep the enum's order and cover each
        // of its values.
        const engine::Vector2 anchor = kBannerAnchors[static_cast<size_t>(network.GetBannerPosition())];
        refs.Banner->AnchorMin = anchor;
        refs.Banner->AnchorMax = anchor;
        refs.Banner->Pivot = anchor;
        // Pushes the banner inward from its anchor: top left (0, 1) gives (12, -12), top centre
        // (0, -12), and the middle of the screen no offset.
        refs.Banner->AnchoredPosition = (engine::Vector2{0.5f, 0.5f} - anchor) * (2.0f * kBannerMargin);
    }
    SetShown(*refs.Banner, shown);
}

void AdCardPresenter::OnClose() {
    // Only tells the network; the card goes down in Update once the network reports no showing.
    if (engine::LocalAdNetwork* network = LocalNetwork()) {
        network->Close();
    }
}

void AdCardPresenter::OnBodyClick() {
    if (engine::LocalAdNetwork* network = LocalNetwork()) {
        network->Click();
    }
}

} // namespace game
