#pragma once

namespace engine {

// Makes the renderer's components known to templates by their type names.
void RegisterRenderComponents();

} // namespace engine
