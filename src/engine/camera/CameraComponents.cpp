/*
 * Registers the brain, the rig and the plain virtual camera in one call, each by its concrete type
 * through ComponentRegistry.
 */
#include "engine/camera/CameraComponents.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

void RegisterCameraComponents() {
    ComponentRegistry::Register<CameraBrain>();
    ComponentRegistry::Register<StateDrivenCamera>();
    ComponentRegistry::Register<VirtualCamera>();
}

} // namespace engine
