/*
 * Requests are written to Calls before their result is reported, so the log keeps its order even
 * when a listener makes another request from inside a callback. Results come from the public
 * settings as they stand at that moment, and reach the listener before the call returns. Held
 * loads are the exception: they wait in m_held until FinishHeldLoads reports them or Forget drops
 * them.
 */
#include "support/ScriptedAdNetwork.h"

#include <algorithm>

using engine::AdCompletionState;

void ScriptedAdNetwork::FinishHeldLoads(bool loaded) {
    // The list is taken out first because a listener may call Load again while it is being told.
    // With HoldLoads still set, that would grow m_held in the middle of the loop; this way the new
    // load waits for the next FinishHeldLoads.
    std::vector<HeldLoad> held = std::move(m_held);
    m_held.clear();
    for (const HeldLoad& load : held) {
        // The argument alone decides the result here; FailingLoads is not consulted for held
        // loads.
        ReportLoad(load.Placement, *load.Listener, loaded);
    }
}

std::vector<std::string> ScriptedAdNetwork::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    std::copy_if(Calls.begin(), Calls.end(), std::back_inserter(found),
                 [&](const std::string& call) { return call.starts_with(prefix); });
    return found;
}

void ScriptedAdNetwork::SetMetaData(std::string_view category, std::string_view key, std::string_view value) {
    Calls.push_back("SetMetaData " + std::string(category) + " " + std::string(key) + " " +
                    std::string(value));
}

void ScriptedAdNetwork::Initialize(std::string_view gameId, bool testMode, engine::AdListener& listener) {
    Calls.push_back("Initialize " + std::string(gameId) + (testMode ? " test" : " live"));
    if (InitializationFailure) {
        listener.OnInitializationFailed(
            static_cast<engine::AdInitializationError>(InitializationFailure->Error),
            InitializationFailure->Message);
    } else {
        listener.OnInitializationComplete();
    }
}

void ScriptedAdNetwork::Load(std::string_view placement, engine::AdListener& listener) {
    Calls.push_back("Load " + std::string(placement));
    if (HoldLoads) {
        // The placement text is copied, but only the listener's address is kept, so the listener
        // must outlive the held load or be passed to Forget first.
        m_held.push_back({std::string(placement), &listener});
    } else {
        ReportLoad(std::string(placement), listener, !FailingLoads.contains(std::string(placement)));
    }
}

void ScriptedAdNetwork::Show(std::string_view placement, engine::AdListener& listener) {
    const std::string name(placement);
    Calls.push_back("Show " + name);
    if (FailingShows.contains(name)) {
        listener.OnShowFailure(name, engine::AdShowError::NotReady, "scripted show failure");
        return;
    }
    listener.OnShowStart(name);
    auto outcome = ShowOutcomes.find(name);
    listener.OnShowComplete(name,
                            outcome == ShowOutcomes.end() ? AdCompletionState::Completed : outcome->second);
}

void ScriptedAdNetwork::Forget(const engine::AdListener& listener) {
    Calls.emplace_back("Forget");
    std::erase_if(m_held, [&](const HeldLoad& load) { return load.Listener == &listener; });
}

void ScriptedAdNetwork::SetBannerPosition(engine::BannerPosition position) {
    Calls.push_back("SetBannerPosition " + engine::EnumName(position));
}

void ScriptedAdNetwork::LoadBanner(std::string_view placement, engine::BannerLoadCallbacks callbacks) {
    Calls.push_back("LoadBanner " + std::string(placement));
    if (BannerLoadFails) {
        callbacks.Error("scripted banner failure");
    } else {
        m_bannerLoaded = true;
        callbacks.Loaded();
    }
}

void ScriptedAdNetwork::ShowBanner(std::string_view placement) {
    Calls.push_back("ShowBanner " + std::string(placement));
    // Showing before a successful load leaves the banner hidden, and a load that succeeds later
    // does not reveal it without another ShowBanner.
    m_bannerShown = m_bannerLoaded;
}

void ScriptedAdNetwork::HideBanner() {
    Calls.emplace_back("HideBanner");
    m_bannerShown = false;
}

void ScriptedAdNetwork::ReportLoad(const std::string& placement, engine::AdListener& listener, bool loaded) {
    if (loaded) {
        listener.OnAdLoaded(placement);
    } else {
        listener.OnAdFailedToLoad(placement, engine::AdLoadError::NoFill, "scripted load failure");
    }
}
