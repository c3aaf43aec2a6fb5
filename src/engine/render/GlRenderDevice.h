#pragma once

#include "engine/render/RenderDevice.h"

#include <memory>

namespace engine {

// The OpenGL 3.3 core device. Needs the window's context to be current; throws std::runtime_error
// when the driver cannot build what it needs.
std::unique_ptr<RenderDevice> CreateGlRenderDevice();

} // namespace engine
