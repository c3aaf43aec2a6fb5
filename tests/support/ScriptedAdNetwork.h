#pragma once

#include "engine/platform/AdNetwork.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// An ad network that reports the outcomes a test chose, at once, inside the call, and writes down
// every call it gets ("SetMetaData gdpr consent false", "Initialize heatrun test", "Load Rewarded",
// "Show Rewarded", "ShowBanner Banner", "HideBanner"...).
class ScriptedAdNetwork : public engine::AdNetwork {
public:
    struct Failure {
        int Error = 0; // the error kind's number
        std::string Message;
    };

    std::vector<std::string> Calls;

    std::optional<Failure> InitializationFailure; // none: initialisation completes
    std::set<std::string> FailingLoads;           // placements whose loads fail with NoFill
    bool HoldLoads = false;                       // loads wait for FinishHeldLoads
    std::set<std::string> FailingShows;           // placements whose showings fail with NotReady
    // How each placement's showing ends; completed when not listed.
    std::map<std::string, engine::AdCompletionState> ShowOutcomes;
    bool BannerLoadFails = false;

    // Reports the held loads, in order, as loaded or failed.
    void FinishHeldLoads(bool loaded);
    bool BannerLoaded() const { return m_bannerLoaded; }
    bool BannerShown() const { return m_bannerShown; }
    // The calls whose text starts with `prefix`.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

    void SetMetaData(std::string_view category, std::string_view key, std::string_view value) override;
    void Initialize(std::string_view gameId, bool testMode, engine::AdListener& listener) override;
    void Load(std::string_view placement, engine::AdListener& listener) override;
    void Show(std::string_view placement, engine::AdListener& listener) override;
    void Forget(const engine::AdListener& listener) override;
    void SetBannerPosition(engine::BannerPosition position) override;
    void LoadBanner(std::string_view placement, engine::BannerLoadCallbacks callbacks) override;
    void ShowBanner(std::string_view placement) override;
    void HideBanner() override;
    bool IsBannerLoaded() const override { return m_bannerLoaded; }

private:
    struct HeldLoad {
        std::string Placement;
        engine::AdListener* Listener;
    };
    void ReportLoad(const std::string& placement, engine::AdListener& listener, bool loaded);

    std::vector<HeldLoad> m_held;
    bool m_bannerLoaded = false;
    bool m_bannerShown = false;
};
