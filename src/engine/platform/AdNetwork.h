#pragma once

#include "engine/core/Enum.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

ENGINE_ENUM(AdInitializationError, Internal, InvalidArgument, AdBlocker)
ENGINE_ENUM(AdLoadError, Initialization, Internal, InvalidArgument, NoFill, Timeout)
ENGINE_ENUM(AdShowError, NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection,
            AlreadyShowing, Internal)
// How a shown advertisement ended: closed early, watched to the end, or the network cannot tell.
ENGINE_ENUM(AdCompletionState, Skipped, Completed, Unknown)
ENGINE_ENUM(BannerPosition, TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center)

// Hears what the ad network reports about an initialisation, a load or a showing. Reports arrive on the
// main thread, at the start of a frame after the request.
class AdListener {
public:
    virtual ~AdListener() = default;

    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdInitializationError error, std::string_view message) = 0;
    virtual void OnAdLoaded(std::string_view placement) = 0;
    virtual void OnAdFailedToLoad(std::string_view placement, AdLoadError error,
                                  std::string_view message) = 0;
    virtual void OnShowFailure(std::string_view placement, AdShowError error, std::string_view message) = 0;
    virtual void OnShowStart(std::string_view placement) = 0;
    virtual void OnShowClick(std::string_view placement) = 0;
    virtual void OnShowComplete(std::string_view placement, AdCompletionState state) = 0;
};

// What a banner load reports: loaded, or an error with a message.
struct BannerLoadCallbacks {
    std::function<void()> Loaded;
    std::function<void(const std::string& message)> Error;
};

// The service that serves banner, interstitial and rewarded advertisements. Placements are named by
// the network's placement identifiers.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // A consent record ("gdpr", "consent", "true"); sent before initialising, so it applies to it.
    virtual void SetMetaData(std::string_view category, std::string_view key, std::string_view value) = 0;
    virtual void Initialize(std::string_view gameId, bool testMode, AdListener& listener) = 0;
    virtual void Load(std::string_view placement, AdListener& listener) = 0;
    virtual void Show(std::string_view placement, AdListener& listener) = 0;
    // Reports not yet delivered to `listener` are dropped: call it before the listener goes.
    virtual void Forget(const AdListener& listener) = 0;

    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void LoadBanner(std::string_view placement, BannerLoadCallbacks callbacks) = 0;
    virtual void ShowBanner(std::string_view placement) = 0;
    // Takes the banner off the screen; it stays loaded and can be shown again.
    virtual void HideBanner() = 0;
    virtual bool IsBannerLoaded() const = 0;

    // The service the game talks to; installed once at boot. Throws std::logic_error when none is.
    static AdNetwork& Current() {
        if (s_current == nullptr) {
            throw std::logic_error("no ad network installed");
        }
        return *s_current;
    }
    static AdNetwork* CurrentOrNull() { return s_current; }
    // Does not take ownership; pass nullptr before the installed service is destroyed.
    static void SetCurrent(AdNetwork* network) { s_current = network; }

private:
    static inline AdNetwork* s_current = nullptr;
};

} // namespace engine
