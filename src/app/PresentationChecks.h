#pragma once

namespace app {

// Adds the checks of what the screen needs to the asset check: every PNG under Sprites decodes as
// the sprite loader decodes it, and the UI's fonts are found and open.
void RegisterPresentationChecks();

} // namespace app
