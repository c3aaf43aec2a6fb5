/*
 * Registers the development scenes' components with the component registry, so that the asset
 * loader can create them when a scene's data names them.
 */
#include "dev/DevelopmentTypes.h"

#include "dev/CaptureCues.h"
#include "dev/SandboxAds.h"
#include "dev/SandboxDriver.h"
#include "dev/SandboxFlow.h"

#include "engine/assets/ComponentRegistry.h"

namespace dev {

void RegisterDevelopmentTypes() {
    engine::ComponentRegistry::Register<CaptureCues>();
    engine::ComponentRegistry::Register<SandboxAds>();
    engine::ComponentRegistry::Register<SandboxDriver>();
    engine::ComponentRegistry::Register<SandboxFlow>();
}

} // namespace dev
