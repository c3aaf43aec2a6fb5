#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace engine {

// Fills its parent minus the screen's unsafe edges (notches, rounded corners, system bars), so what
// is inside stays where a thumb and an eye can reach it. The parent is expected to span the screen.
class SafeArea : public Component {
    ENGINE_COMPONENT(SafeArea)
};

} // namespace engine
