/*
 * Asks the current world's renderer on each call and keeps no size itself.
 */
#include "engine/render/Screen.h"

#include "engine/render/Renderer.h"

namespace engine {

int Screen::Width() {
    return World::Current().Service<Renderer>().Width();
}

int Screen::Height() {
    return World::Current().Service<Renderer>().Height();
}

} // namespace engine
