#pragma once

#include "game/core/Events.h"

namespace game {

// What the screenshot card shows: the capture texture itself, so a later capture into it shows too.
struct ScreenshotViewData {
    TexturePtr Screenshot;
};

} // namespace game
