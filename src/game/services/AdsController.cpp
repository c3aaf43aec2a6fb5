/*
 * Connects the game's event hub to the current ad network. Awake fills in the game identifier and
 * test mode, which the hub's initialise event later passes to the network; when that succeeds, the
 * banner and both full-screen placements are loaded. Show requests arrive from the hub while the
 * component is enabled, and the network answers through the listener methods, which recognise a
 * placement by its identifier. The callback stored with a request links it to its later report.
 * The preference store holds the ads-removed flag, so it does not depend on this object's life.
 */
#include "game/services/AdsController.h"

#include "game/data/Enums.h"
#include "game/data/Prefs.h"
#include "game/services/AdSettingsAsset.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

#include <array>

namespace game {
namespace {

constexpr const char* kAdsRemovedKey = "AdsRemoved";

// The first three values index the lines given to Say, so their order must match every such list;
// None has to stay last because it has no line.
enum class AdKind { Banner, Rewarded, Interstitial, None };

// One line for each of the three placements, in the order AdKind lists them.
using KindLines = std::array<const char*, 3>;

void Say(AdKind kind, const KindLines& lines) {
    // None has the value 3, one past the end of the three lines, so a placement that is not one of
    // ours must be stopped before the lookup.
    if (kind != AdKind::None) {
        engine::Log::Info(lines[static_cast<size_t>(kind)]);
    }
}

} // namespace

bool AdsController::AdsRemoved() const {
    return engine::PreferenceStore::Current().GetInt(kAdsRemovedKey, 0) > 0;
}

void AdsController::Describe(engine::FieldVisitor& v) {
    v.Field("bannerId", bannerId);
    v.Field("interstitialId", interstitialId);
    v.Field("rewardedId", rewardedId);
}

// A broken settings asset is reported here; the network then refuses the empty identifier, which the
// initialisation's failure line names.
void AdsController::Awake() {
    std::vector<std::string> errors;
    // When loading fails, gameId and testMode keep the values they had, and the errors are logged
    // below.
    if (auto settings = LoadAdSettings(errors)) {
        gameId = settings->GameId;
        testMode = settings->TestMode;
    }
    for (const std::string& error : errors) {
        engine::Log::Error("ad settings: {}", error);
    }
}

void AdsController::OnEnable() {
    Subscribe(true);
}

void AdsController::OnDisable() {
    Subscribe(false);
}

void AdsController::OnDestroy() {
    // The network has been given this object as its listener, so it must let go before the object
    // is gone. It may itself have been uninstalled already, as LocalAds does on destruction, hence
    // the lookup that allows null.
    if (engine::AdNetwork* network = engine::AdNetwork::CurrentOrNull()) {
        network->Forget(*this);
    }
}

// One list serves both directions, so whatever OnEnable adds OnDisable takes away; a new hub event
// belongs here and nowhere else.
void AdsController::Subscribe(bool add) {
    Events::OnAdsInitilized.SetSubscribed({this, &AdsController::initialize}, add);
    Events::OnRemoveAds.SetSubscribed({this, &AdsController::OnRemoveAds}, add);
    Events::OnShowBanner.SetSubscribed({this, &AdsController::OnShowBanner}, add);
    Events::OnShowRewarded.SetSubscribed({this, &AdsController::OnShowRewarded}, add);
    Events::OnShowInterstitial.SetSubscribed({this, &AdsController::OnShowInterstitial}, add);
    Events::OnGetIsRewardedVideoLoaded.SetSubscribed({this, &AdsController::IsRewardedVideoLoaded}, add);
}

void AdsController::initialize() {
    engine::AdNetwork& network = engine::AdNetwork::Current();
    // A consent value that was never stored reads as 0 and is sent as "false". The record goes out
    // before Initialize so that the network has it when it starts.
    const bool consent = Prefs::GetInt(engine::EnumName(Value::Consent), 0) != 0;
    network.SetMetaData("gdpr", "consent", consent ? "true" : "false");
    engine::Log::Info("Ads Initilized.");
    network.Initialize(gameId, testMode, *this);
}

engine::Routine AdsController::ShowBannerWhenReady() {
    // The check comes before the first wait, so a banner that is already loaded is announced
    // without delay. The network is looked up again on each pass rather than held across the wait.
    while (!engine::AdNetwork::Current().IsBannerLoaded()) {
        co_await engine::Wait::Seconds(kBannerCheckSeconds);
    }
    Events::DoShowBanner();
}

// Loading starts only from here, once the network has reported that it is ready. The full-screen
// placements report to this listener, while the banner takes a pair of callbacks of its own.
void AdsController::OnInitializationComplete() {
    engine::AdNetwork& network = engine::AdNetwork::Current();
    network.Load(rewardedId, *this);
    network.Load(interstitialId, *this);
    // The banner's callbacks are not listener reports: they find out themselves whether this is still here.
    const engine::Ref<AdsController> self = this;
    network.LoadBanner(bannerId, {[self] {
                                      if (self) {
                                          self->OnBannerLoaded();
                                      }
                                  },
                                  [self](const std::string& message) {
                                      if (self) {
                                          self->OnBannerError(message);
                                      }
                                  }});
    engine::Log::Info("Ads initialization complete.");
}

void AdsController::OnInitializationFailed(engine::AdInitializationError error, std::string_view message) {
    engine::Log::Error("Error: {} {}", engine::EnumName(error), message);
}

void AdsController::OnShowBanner(bool show) {
    engine::AdNetwork& network = engine::AdNetwork::Current();
    // Hiding is handled before the ads-removed check, so a banner still on screen can be taken
    // down after the player has removed ads.
    if (!show) {
        network.HideBanner();
        return;
    }
    if (AdsRemoved()) {
        return;
    }
    network.SetBannerPosition(engine::BannerPosition::BottomCenter);
    network.ShowBanner(bannerId);
}

void AdsController::OnShowRewarded(const AdCallback& callback) {
    // The callback is stored before Show so that a report made from inside that call would already
    // find it. The ads-removed flag is not consulted here.
    RewardedCallback = callback;
    engine::AdNetwork::Current().Show(rewardedId, *this);
}

// With ads removed nothing is shown, but a caller that waits (the ad break's overlay hides itself from
// its callback) hears "not shown" at once instead of waiting for ever.
void AdsController::OnShowInterstitial(const AdCallback& callback) {
    // This way out leaves InterstitialCallback as it was, because no showing begins that could
    // report to it.
    if (AdsRemoved()) {
        if (callback) {
            callback(false);
        }
        return;
    }
    InterstitialCallback = callback;
    engine::AdNetwork::Current().Show(interstitialId, *this);
}

void AdsController::OnRemoveAds() {
    engine::Log::Info("Ads Removed.");
    // The flag is stored before the banner is hidden, so a show request raised in response to the
    // hiding would already meet it.
    engine::PreferenceStore::Current().SetString(kAdsRemovedKey, "1");
    Events::DoHideBanner();
}

bool AdsController::IsRewardedVideoLoaded() {
    return isRewardedVideoLoaded;
}

void AdsController::OnBannerLoaded() {
    engine::Log::Info("Banner loaded");
}

void AdsController::OnBannerError(const std::string& message) {
    engine::Log::Warning("Banner Error: {}", message);
}

// Listener reports, told apart by placement.

namespace {

// Compares with the identifier fields as they are now, so values set through Describe are
// honoured. An identifier that matches none of the three yields None, which the reports then pass
// over.
AdKind KindOf(std::string_view placement, const AdsController& ads) {
    if (placement == ads.bannerId) {
        return AdKind::Banner;
    }
    if (placement == ads.rewardedId) {
        return AdKind::Rewarded;
    }
    return placement == ads.interstitialId ? AdKind::Interstitial : AdKind::None;
}

} // namespace

void AdsController::OnAdLoaded(std::string_view placement) {
    const AdKind kind = KindOf(placement, *this);
    Say(kind, {"Banner Ad Loaded.", "Rewarded Ad Loaded.", "Interstitial Ad Loaded."});
    if (kind == AdKind::Rewarded) {
        isRewardedVideoLoaded = true;
    }
}

void AdsController::OnAdFailedToLoad(std::string_view placement, engine::AdLoadError error,
                                     std::string_view message) {
    const AdKind kind = KindOf(placement, *this);
    Say(kind,
        {"Banner Ad Failed To Load.", "Rewarded Ad Failed To Load.", "Interstitial Ad Failed To Load."});
    engine::Log::Debug("ads: {} failed to load: {} {}", placement, engine::EnumName(error), message);
    // A failed load clears the flag even if an earlier one had succeeded; a later successful load
    // sets it again.
    if (kind == AdKind::Rewarded) {
        isRewardedVideoLoaded = false;
    }
}

void AdsController::OnShowFailure(std::string_view placement, engine::AdShowError error,
                                  std::string_view message) {
    const AdKind kind = KindOf(placement, *this);
    Say(kind,
        {"Banner Ad Failed To Show.", "Rewarded Ad Failed To Show.", "Interstitial Ad Failed To Show."});
    engine::Log::Debug("ads: {} failed to show: {} {}", placement, engine::EnumName(error), message);
    // The interstitial's caller is told false here and true from OnShowComplete, so it can tell a
    // failed showing from a finished one.
    if (kind == AdKind::Interstitial && InterstitialCallback) {
        InterstitialCallback(false);
    }
}

// A showing uses its advertisement up, so the next one loads while this one plays.
void AdsController::OnShowStart(std::string_view placement) {
    const AdKind kind = KindOf(placement, *this);
    if (kind == AdKind::Rewarded) {
        engine::AdNetwork::Current().Load(rewardedId, *this);
    } else if (kind == AdKind::Interstitial) {
        engine::AdNetwork::Current().Load(interstitialId, *this);
    }
    Say(kind, {"Banner Ad Started.", "Rewarded Ad Started.", "Interstitial Ad Started."});
}

void AdsController::OnShowClick(std::string_view placement) {
    Say(KindOf(placement, *this), {"Banner Ad Clicked.", "Rewarded Ad Clicked.", "Interstitial Ad Clicked."});
}

void AdsController::OnShowComplete(std::string_view placement, engine::AdCompletionState state) {
    switch (KindOf(placement, *this)) {
    case AdKind::Banner:
        engine::Log::Info("Banner Ad Complete.");
        break;
    case AdKind::Rewarded:
        // The reward depends on the completion state: only Completed raises the hub's event and
        // then calls the requester, in that order. Any other state grants nothing.
        if (state == engine::AdCompletionState::Completed) {
            Events::DoRewarded();
            if (RewardedCallback) {
                RewardedCallback(true);
            }
            engine::Log::Info("Rewarded Ad Complete.");
        }
        break;
    case AdKind::Interstitial:
        engine::Log::Info("Interstitial Ad Complete.");
        // Unlike the rewarded case, the state is not looked at: an interstitial that ended in any
        // way counts as shown.
        if (InterstitialCallback) {
            InterstitialCallback(true);
        }
        break;
    case AdKind::None:
        break;
    }
}

} // namespace game
