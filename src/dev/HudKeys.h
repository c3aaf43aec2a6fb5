#pragma once

#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace game {
class HudDesktopControls;
}

namespace dev {

// Whether the HUD's keyboard controls are running: while they are, the steering, pause and back keys
// are theirs, and whatever stands in for them in a development scene leaves those keys alone, so one
// key press raises one event.
class HudKeys {
public:
    bool InUse(const engine::World& world);

private:
    engine::Ref<game::HudDesktopControls> m_controls;
};

} // namespace dev
