#pragma once

namespace engine {

// Makes the virtual camera components known to templates by their type names.
void RegisterCameraComponents();

} // namespace engine
