/*
 * Fetches the current world's InputSystem, creating it on first use.
 */
#include "engine/input/Input.h"

namespace engine {

InputSystem& Input::System() {
    return World::Current().Service<InputSystem>();
}

} // namespace engine
