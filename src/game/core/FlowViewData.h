#pragma once

#include <functional>
#include <string>
#include <utility>

// Arguments the game flow hands to the views it shows at start-up and around advertising.
namespace game {

struct SplashData {
    std::string SceneName;          // the scene the splash view loads
    std::function<void()> Callback; // run once loading is complete
};

struct GdprViewData {
    std::function<void()> Callback; // run after the player has answered

    explicit GdprViewData(std::function<void()> callback) : Callback(std::move(callback)) {}
};

struct AdBreakViewData {
    float Delay = 0.0f; // seconds of real time before the callback runs
    std::function<void()> Callback;

    AdBreakViewData(float delay, std::function<void()> callback)
        : Delay(delay), Callback(std::move(callback)) {}
};

} // namespace game
