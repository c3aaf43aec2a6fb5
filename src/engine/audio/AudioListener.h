#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace engine {

class AudioDevice;

// Where the player's ears are. Without one the main camera hears; with several, the newest enabled one.
class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)

public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
