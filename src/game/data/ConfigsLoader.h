#pragma once

namespace game {

// Start-up of the configuration: runs once, after the first scene's objects are active and before
// their first frame.
class ConfigsLoader {
public:
    ConfigsLoader() = delete;

    // Starts loading the eleven configuration assets by their type names, in a fixed order, and
    // initialises each as it arrives. Nothing waits for them: they land during the first frames,
    // while the consent or splash view is up.
    static void Initialize();
};

} // namespace game
