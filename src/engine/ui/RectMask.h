#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace engine {

// Clips everything below its object to its rectangle's screen bounds, for drawing and for touches
// alike (a scroll view's viewport).
class RectMask : public Component {
    ENGINE_COMPONENT(RectMask)
};

} // namespace engine
