#include "engine/EngineTypes.h"

#include "engine/render/RenderComponents.h"

namespace engine {

void RegisterEngineTypes() { RegisterRenderComponents(); }

} // namespace engine
