#pragma once

#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdSettings.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class World;

// The ad network on a desktop: it serves the game's own "house" advertisements, on real time. Loads
// and initialisation report after the settings' load delay; a shown interstitial or rewarded
// advertisement plays for its format's length and then reports completed. The viewer may close it
// from its format's closable time on: an interstitial closed early reports skipped, so does a rewarded
// one, which reports completed only when watched to the end. A placement is used up by its showing.
// What is on screen (the card, the banner) is drawn by whoever reads Showing() and the banner state.
class LocalAdNetwork : public AdNetwork {
public:
    // A full-screen advertisement on screen.
    struct Showing {
        std::string Placement;
        AdFormat Format = AdFormat::Interstitial;
        AdFormatTiming Timing;
        double Elapsed = 0.0; // seconds of real time since it started

        float SecondsLeft() const;
        bool CanClose() const { return Elapsed >= Timing.ClosableAfterSeconds; }
    };

    // A non-empty `settingsError` (the settings could not be read) makes every initialisation fail with it.
    LocalAdNetwork(World& world, AdSettings settings, std::string settingsError = {});
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void SetMetaData(std::string_view category, std::string_view key, std::string_view value) override;
    void Initialize(std::string_view gameId, bool testMode, AdListener& listener) override;
    void Load(std::string_view placement, AdListener& listener) override;
    void Show(std::string_view placement, AdListener& listener) override;
    void Forget(const AdListener& listener) override;

    void SetBannerPosition(BannerPosition position) override { m_bannerPosition = position; }
    void LoadBanner(std::string_view placement, BannerLoadCallbacks callbacks) override;
    void ShowBanner(std::string_view placement) override;
    void HideBanner() override { m_bannerShown = false; }
    bool IsBannerLoaded() const override { return m_bannerLoaded.has_value(); }

    const Showing* CurrentShowing() const { return m_showing ? &*m_showing : nullptr; }
    // The viewer's close button; refused (false) while the advertisement may not be closed yet.
    bool Close();
    // The viewer tapped the advertisement.
    void Click();

    bool BannerShown() const { return m_bannerShown; }
    BannerPosition GetBannerPosition() const { return m_bannerPosition; }
    bool TestMode() const { return m_testMode; }
    // The consent record last set under "gdpr" / "consent", empty when none was.
    const std::string& Consent() const { return m_consent; }

private:
    struct Report {
        double Due; // real time
        const AdListener* Listener;
        std::function<void()> Deliver;
    };

    void Tick();
    void DeliverDue();
    void Later(double delay, AdListener* listener, std::function<void()> deliver);
    void Finish(AdCompletionState state);
    std::optional<AdFormat> FormatOf(std::string_view placement) const;

    World& m_world;
    AdSettings m_settings;
    std::string m_settingsError;
    double m_now = 0.0;
    bool m_initialized = false;
    bool m_testMode = false;
    std::string m_consent;
    std::vector<Report> m_reports; // in the order they were made
    std::set<std::string, std::less<>> m_loaded;
    std::optional<Showing> m_showing;
    AdListener* m_showingListener = nullptr;
    std::optional<std::string> m_bannerLoaded;
    bool m_bannerShown = false;
    BannerPosition m_bannerPosition = BannerPosition::BottomCenter;
};

} // namespace engine
