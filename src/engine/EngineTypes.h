#pragma once

namespace engine {

// Makes the engine's own component types known to templates and scenes.
void RegisterEngineTypes();

} // namespace engine
