#include "dev/HudKeys.h"

#include "game/core/Events.h"
#include "game/ui/hud/HudDesktopControls.h"

#include "engine/core/World.h"

namespace dev {

// Without a view manager there is no HUD to look for; with one, the HUD arrives a few frames after
// it is asked for and then stays (hidden views are only inactive).
bool HudKeys::InUse(const engine::World& world) {
    if (!m_controls && game::Events::OnGetIsViewActive.HasSubscribers()) {
        m_controls = world.FindObjectOfType<game::HudDesktopControls>();
    }
    return m_controls && m_controls->IsActiveAndEnabled();
}

} // namespace dev
