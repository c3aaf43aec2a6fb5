/*
 * Plays the part of an ad network inside the game, with a queue of timed reports in place of a
 * server. Requests check the settings and current state, then queue their answer through Later
 * instead of calling the listener directly. Tick runs each frame, advances real time, ends a
 * showing that has played out and delivers the reports that are due. Full-screen placements go
 * through initialise, load and show in that order, and each step takes effect on the state the
 * next one checks. Banners follow a separate path with callbacks instead of a listener.
 */
#include "engine/platform/LocalAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <utility>

namespace engine {

float LocalAdNetwork::Showing::SecondsLeft() const {
    // Clamped because a frame can overshoot the end: 10.02 seconds into a 10 second format still
    // gives 0.
    return std::max(0.0f, Timing.Seconds - static_cast<float>(Elapsed));
}

LocalAdNetwork::LocalAdNetwork(World& world, AdSettings settings, std::string settingsError)
    : m_world(world), m_settings(std::move(settings)), m_settingsError(std::move(settingsError)) {
    world.AddFrameHandler(FramePhase::AssetCompletions, {this, &LocalAdNetwork::Tick});
}

LocalAdNetwork::~LocalAdNetwork() {
    // Names the same phase, object and method as the constructor did. The world is used here, so
    // it must outlive the network.
    m_world.RemoveFrameHandler(FramePhase::AssetCompletions, {this, &LocalAdNetwork::Tick});
}

void LocalAdNetwork::SetMetaData(std::string_view category, std::string_view key, std::string_view value) {
    if (category == "gdpr" && key == "consent") {
        m_consent = value;
    }
    Log::Debug("ad network: {}.{} = {}", category, key, value);
}

void LocalAdNetwork::Initialize(std::string_view gameId, bool testMode, AdListener& listener) {
    // The checks run from the broadest failure to the narrowest: unreadable settings, then the
    // fault setting, then the identifier. Messages are copied into the reports, which run after
    // this call has returned.
    if (!m_settingsError.empty()) {
        Later(0.0, &listener, [&listener, message = m_settingsError] {
            listener.OnInitializationFailed(AdInitializationError::InvalidArgument, message);
        });
    } else if (m_settings.Fault == AdFault::Initialize) {
        Later(m_settings.LoadSeconds, &listener, [&listener] {
            listener.OnInitializationFailed(AdInitializationError::Internal,
                                            "the fault setting fails initialisation");
        });
    } else if (gameId != m_settings.GameId) {
        Later(0.0, &listener,
              [&listener, message = "unknown game identifier \"" + std::string(gameId) + "\""] {
                  listener.OnInitializationFailed(AdInitializationError::InvalidArgument, message);
              });
    } else {
        // The state changes on delivery, not on request, so a Load made before the completion
        // report still fails as not initialised. If Forget drops this report, the network stays
        // uninitialised.
        Later(m_settings.LoadSeconds, &listener, [this, &listener, testMode] {
            m_initialized = true;
            m_testMode = testMode;
            listener.OnInitializationComplete();
        });
    }
}

void LocalAdNetwork::Load(std::string_view placement, AdListener& listener) {
    // The view may not outlive the call, so the queued reports hold their own copy of the name.
    const std::string name(placement);
    const std::optional<AdFormat> format = FormatOf(placement);
    if (!m_initialized) {
        Later(0.0, &listener, [&listener, name] {
            listener.OnAdFailedToLoad(name, AdLoadError::Initialization, "the ad network is not initialised");
        });
    } else if (!format || *format == AdFormat::Banner) {
        Later(0.0, &listener, [&listener, name] {
            listener.OnAdFailedToLoad(name, AdLoadError::InvalidArgument,
                                      "no full-screen placement of this name");
        });
    } else if (m_settings.Fault == AdFault::Load) {
        Later(m_settings.LoadSeconds, &listener, [&listener, name] {
            listener.OnAdFailedToLoad(name, AdLoadError::NoFill, "the fault setting fails every load");
        });
    } else {
        Later(m_settings.LoadSeconds, &listener, [this, &listener, name] {
            // The set holds a name once, so two loads that finish before a showing still allow
            // only one.
            m_loaded.insert(name);
            listener.OnAdLoaded(name);
        });
    }
}

void LocalAdNetwork::Show(std::string_view placement, AdListener& listener) {
    const std::string name(placement);
    // Captures by reference because it is only called within Show; the report it queues copies
    // what it needs.
    auto fail = [&](AdShowError error, std::string message) {
        Later(0.0, &listener, [&listener, name, error, message = std::move(message)] {
            listener.OnShowFailure(name, error, message);
        });
    };
    if (!m_initialized) {
        fail(AdShowError::NotInitialized, "the ad network is not initialised");
    } else if (m_settings.Fault == AdFault::Show) {
        fail(AdShowError::Internal, "the fault setting fails every showing");
    } else if (m_showing) {
        fail(AdShowError::AlreadyShowing, "another advertisement is on screen");
    } else if (!m_loaded.contains(placement)) {
        fail(AdShowError::NotReady, "the placement has not loaded");
    } else {
        // Used up at the start of the showing, so the placement must be loaded again even if the
        // viewer closes early.
        m_loaded.erase(m_loaded.find(placement));
        // Load lets in only placements with a known full-screen format, so the fallback merely
        // satisfies the optional.
        const AdFormat format = FormatOf(placement).value_or(AdFormat::Interstitial);
        // The advertisement is on screen from here on, before the listener hears OnShowStart. A
        // second Show in between is therefore refused as AlreadyShowing.
        m_showing = Showing{
            name, format, format == AdFormat::Rewarded ? m_settings.Rewarded : m_settings.Interstitial, 0.0};
        m_showingListener = &listener;
        Later(0.0, &listener, [&listener, name] { listener.OnShowStart(name); });
    }
}

void LocalAdNetwork::Forget(const AdListener& listener) {
    // Queued reports hold a reference to the listener and would call into a destroyed object if
    // they stayed. Banner reports are queued with a null listener, so they are not removed here.
    std::erase_if(m_reports, [&](const Report& report) { return report.Listener == &listener; });
    // Takes the advertisement off the screen with no completion report, as nobody is left to hear
    // it.
    if (m_showingListener == &listener) {
        m_showing.reset();
        m_showingListener = nullptr;
    }
}

void LocalAdNetwork::LoadBanner(std::string_view placement, BannerLoadCallbacks callbacks) {
    // Banner failures wait the full load delay, unlike the refusals in Load, which are due at
    // once. The callback is tested first because calling an empty std::function throws.
    auto error = [this, callbacks](std::string message) {
        Later(m_settings.LoadSeconds, nullptr, [callbacks, message = std::move(message)] {
            if (callbacks.Error) {
                callbacks.Error(message);
            }
        });
    };
    if (!m_initialized) {
        error("the ad network is not initialised");
    } else if (FormatOf(placement) != AdFormat::Banner) {
        error("no banner placement named \"" + std::string(placement) + "\"");
    } else if (m_settings.Fault == AdFault::Load) {
        error("the fault setting fails every load");
    } else {
        Later(m_settings.LoadSeconds, nullptr, [this, callbacks, name = std::string(placement)] {
            // Only one banner is held: a later load replaces the name, and ShowBanner then refuses
            // the earlier one.
            m_bannerLoaded = name;
            if (callbacks.Loaded) {
                callbacks.Loaded();
            }
        });
    }
}

void LocalAdNetwork::ShowBanner(std::string_view placement) {
    if (m_bannerLoaded && *m_bannerLoaded == placement) {
        m_bannerShown = true;
    } else {
        Log::Warning("ad network: the banner \"{}\" is not loaded; nothing is shown", placement);
    }
}

bool LocalAdNetwork::Close() {
    if (!m_showing || !m_showing->CanClose()) {
        return false;
    }
    // With the default interstitial timing of 10 and 5 seconds, closing at 4 is refused, while
    // closing at 6 leaves 4 seconds and reports Skipped.
    Finish(m_showing->SecondsLeft() > 0.0f ? AdCompletionState::Skipped : AdCompletionState::Completed);
    return true;
}

void LocalAdNetwork::Click() {
    if (m_showing) {
        // Listener and name are copied because the showing may have ended by the time the click is
        // delivered.
        AdListener* listener = m_showingListener;
        Later(0.0, listener, [listener, name = m_showing->Placement] { listener->OnShowClick(name); });
    }
}

void LocalAdNetwork::Tick() {
    m_now += m_world.GetClock().UnscaledDeltaTime;
    // Runs before DeliverDue, so a showing that ends this frame has its completion reported this
    // frame. One begun by a report during delivery starts counting with the next frame.
    if (m_showing) {
        m_showing->Elapsed += m_world.GetClock().UnscaledDeltaTime;
        if (m_showing->SecondsLeft() <= 0.0f) {
            Finish(AdCompletionState::Completed);
        }
    }
    DeliverDue();
}

// One report at a time, in order: a report may ask for more, or make the network forget a listener.
void LocalAdNetwork::DeliverDue() {
    for (;;) {
        // Takes the first due report in queue order, not the one with the earliest time.
        // OnShowStart, queued first, thus comes before the click and completion of the same
        // showing.
        auto due = std::find_if(m_reports.begin(), m_reports.end(),
                                [this](const Report& report) { return report.Due <= m_now; });
        if (due == m_reports.end()) {
            return;
        }
        // Moved out and erased before it runs, since the callback may add or remove reports and
        // invalidate the iterator. The search then starts afresh, so a report queued with no delay
        // from inside a callback goes out in the same pass.
        std::function<void()> deliver = std::move(due->Deliver);
        m_reports.erase(due);
        World::Guard("ad network report", deliver);
    }
}

void LocalAdNetwork::Later(double delay, AdListener* listener, std::function<void()> deliver) {
    m_reports.push_back({m_now + delay, listener, std::move(deliver)});
}

// Needs a current showing; both callers check for one. The name and listener are saved before the
// reset destroys them, and the screen is already free when OnShowComplete runs, so the listener
// can show another loaded placement from there.
void LocalAdNetwork::Finish(AdCompletionState state) {
    AdListener* listener = m_showingListener;
    std::string name = m_showing->Placement;
    m_showing.reset();
    m_showingListener = nullptr;
    Later(0.0, listener, [listener, name, state] { listener->OnShowComplete(name, state); });
}

std::optional<AdFormat> LocalAdNetwork::FormatOf(std::string_view placement) const {
    // If an identifier is listed twice, the first entry decides the format.
    auto found = std::find_if(m_settings.Placements.begin(), m_settings.Placements.end(),
                              [&](const AdPlacement& known) { return known.Id == placement; });
    if (found == m_settings.Placements.end()) {
        return std::nullopt;
    }
    return found->Format;
}

} // namespace engine
