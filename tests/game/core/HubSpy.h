/*
 * Turns hub events into plain strings, so that a test can compare a whole flow with one expected
 * list. Construction subscribes the handlers and destruction removes the same ones, both through
 * Listen. A handler appends to Calls, so the order of the strings is the order in which the spy
 * was reached. Shown views are also kept in m_shown and ViewArgs, which LastArgs searches. Tests
 * may empty Calls between steps without touching those two lists.
 */
#pragma once

#include "game/core/Events.h"

#include "engine/assets/Asset.h"
#include "engine/core/Enum.h"

#include <fmt/core.h>

#include <any>
#include <string>
#include <vector>

// Listens to the hub's view, level, screenshot, audio, camera and value traffic and writes down each
// raise in order ("ShowView GDPR", "LoadLevel Levels/City", "ValueChanged Coin 15"), keeping the
// arguments views were given and the callbacks handed to the ad network.
class HubSpy {
public:
    std::vector<std::string> Calls;
    std::vector<std::any> ViewArgs; // one per ShowView, in order
    // The callbacks are stored and not called, so a test decides when, and whether, an ad ends.
    std::vector<game::AdCallback> Interstitials;

    HubSpy() { Listen(true); }
    ~HubSpy() { Listen(false); }
    // The subscriptions hold this object's address, so a copy would not be subscribed itself, yet
    // its destructor would still try to unsubscribe.
    HubSpy(const HubSpy&) = delete;
    HubSpy& operator=(const HubSpy&) = delete;

    // The argument of the last ShowView for `view`, as a T; null when there is none or it is not a T.
    template <class T> T* LastArgs(game::View view) {
        // Runs from newest to oldest. The test comes before the decrement, so three entries give
        // 2, 1, 0 and an empty list ends at once without the unsigned index wrapping.
        for (size_t i = m_shown.size(); i-- > 0;) {
            if (m_shown[i] == view) {
                // The pointer form of any_cast gives null on a type mismatch instead of throwing.
                // The result points into ViewArgs, so a later ShowView that makes the vector grow
                // leaves it dangling.
                return std::any_cast<T>(&ViewArgs[i]);
            }
        }
        return nullptr;
    }

    bool Saw(const std::string& call) const {
        for (const std::string& c : Calls) {
            if (c == call) {
                return true;
            }
        }
        return false;
    }

private:
    void OnShowView(game::View view, bool overlay, const std::any& args) {
        Calls.push_back("ShowView " + engine::EnumName(view) + (overlay ? " overlay" : ""));
        // m_shown and ViewArgs must grow together, because LastArgs uses one index for both.
        m_shown.push_back(view);
        ViewArgs.push_back(args);
    }
    void OnHideView(game::View view, const std::any&) {
        Calls.push_back("HideView " + engine::EnumName(view));
    }
    void OnAdsInitilized() { Calls.push_back("InitAds"); }
    void OnShowInterstitial(const game::AdCallback& callback) {
        Calls.push_back("ShowInterstitial");
        Interstitials.push_back(callback);
    }
    void OnCloseScreenshot(const game::Action&, float, bool blur) {
        Calls.push_back(std::string("CloseScreenshot") + (blur ? " blur" : ""));
    }
    void OnTakeScreenshot() { Calls.push_back("TakeScreenshot"); }
    // This event expects a texture back, so a void handler does not fit. The raise is recorded as
    // usual and answered with null.
    game::TexturePtr AnswerScreenshot() {
        OnTakeScreenshot();
        return nullptr;
    }
    void OnChangeCameraState(game::CameraState state, bool instant) {
        Calls.push_back("ChangeCameraState " + engine::EnumName(state) + (instant ? " instant" : ""));
    }
    void OnPlayAudio(game::AudioType audio) { Calls.push_back("PlayAudio " + engine::EnumName(audio)); }
    void OnValueChanged(game::Value key, int value) {
        Calls.push_back("ValueChanged " + engine::EnumName(key) + " " + std::to_string(value));
    }
    void OnSpawnPatch(engine::Vector3 at, const game::TemplatePtr& patch) {
        // A null patch is written as "none". Whole coordinates print without decimals, as in "(0,
        // 0, 0)", which expected lists have to match.
        Calls.push_back(
            fmt::format("SpawnPatch {} at ({}, {}, {})", patch ? patch->Path() : "none", at.x, at.y, at.z));
    }
    void OnLevelUnloaded() { Calls.push_back("UnloadLevel"); }
    void OnLoadCurrentLevel(const game::LevelCallback&) { Calls.push_back("LoadCurrentLevel"); }
    void OnLoadLevel(const std::string& key, const game::LevelCallback&) {
        Calls.push_back("LoadLevel " + key);
    }
    void OnGameStart() { Calls.push_back("GameStart"); }

    void Listen(bool add) {
        using namespace game;
        Events::OnShowView.SetSubscribed({this, &HubSpy::OnShowView}, add);
        Events::OnHideView.SetSubscribed({this, &HubSpy::OnHideView}, add);
        Events::OnAdsInitilized.SetSubscribed({this, &HubSpy::OnAdsInitilized}, add);
        Events::OnShowInterstitial.SetSubscribed({this, &HubSpy::OnShowInterstitial}, add);
        Events::OnCloseScreenshot.SetSubscribed({this, &HubSpy::OnCloseScreenshot}, add);
        Events::OnTakeScreenshot.SetSubscribed({this, &HubSpy::AnswerScreenshot}, add);
        Events::OnChangeCameraState.SetSubscribed({this, &HubSpy::OnChangeCameraState}, add);
        Events::OnPlayAudio.SetSubscribed({this, &HubSpy::OnPlayAudio}, add);
        Events::OnValueChanged.SetSubscribed({this, &HubSpy::OnValueChanged}, add);
        Events::OnSpawnPatch.SetSubscribed({this, &HubSpy::OnSpawnPatch}, add);
        Events::OnLevelUnloaded.SetSubscribed({this, &HubSpy::OnLevelUnloaded}, add);
        Events::OnLoadCurrentLevel.SetSubscribed({this, &HubSpy::OnLoadCurrentLevel}, add);
        Events::OnLoadLevel.SetSubscribed({this, &HubSpy::OnLoadLevel}, add);
        // The start event is changed by adding or subtracting a delegate. Removal works with a
        // newly built delegate because it names the same object and method.
        const Delegate<void()> start(this, &HubSpy::OnGameStart);
        Events::OnGameStart = add ? Events::OnGameStart + start : Events::OnGameStart - start;
    }

    std::vector<game::View> m_shown;
};
