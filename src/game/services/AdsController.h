#pragma once

#include "game/core/Events.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/AdNetwork.h"

#include <string>

namespace game {

// The game's one contact with the ad network. It passes the player's consent on, initialises the
// network, keeps a rewarded and an interstitial advertisement loaded ahead of time, shows them when
// the views ask through the hub, and tells the caller how it went. The stored "AdsRemoved" flag turns
// banners and interstitials off; rewarded advertisements are always offered.
class AdsController : public engine::Component, public engine::AdListener {
    ENGINE_COMPONENT(AdsController)

public:
    static constexpr double kBannerCheckSeconds = 0.25; // game time between looks for a loaded banner

    std::string gameId; // from the ad settings
    std::string bannerId = "Banner_Android";
    std::string interstitialId = "Interstitial_Android";
    std::string rewardedId = "Rewarded_Android";
    bool testMode = false; // from the ad settings
    // A rewarded advertisement has loaded and no later load has failed.
    bool isRewardedVideoLoaded = false;
    // The callers waiting for the current advertisements; each request replaces its callback.
    AdCallback RewardedCallback;
    AdCallback InterstitialCallback;

    // Read afresh from the platform's preference store on every use.
    bool AdsRemoved() const;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Sends the consent record, then initialises the network; every call does both again.
    void initialize();
    // Raises DoShowBanner once the network has a banner loaded, looking again every kBannerCheckSeconds.
    engine::Routine ShowBannerWhenReady();

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::AdInitializationError error, std::string_view message) override;
    void OnAdLoaded(std::string_view placement) override;
    void OnAdFailedToLoad(std::string_view placement, engine::AdLoadError error,
                          std::string_view message) override;
    void OnShowFailure(std::string_view placement, engine::AdShowError error,
                       std::string_view message) override;
    void OnShowStart(std::string_view placement) override;
    void OnShowClick(std::string_view placement) override;
    void OnShowComplete(std::string_view placement, engine::AdCompletionState state) override;

private:
    void OnRemoveAds();
    void OnShowBanner(bool show);
    void OnShowRewarded(const AdCallback& callback);
    void OnShowInterstitial(const AdCallback& callback);
    bool IsRewardedVideoLoaded();
    void OnBannerLoaded();
    void OnBannerError(const std::string& message);
    void Subscribe(bool add);
};

} // namespace game
