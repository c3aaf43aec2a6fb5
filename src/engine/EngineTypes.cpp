/*
 * Calls the registration function of the render, audio, camera, physics and UI modules in turn, so
 * one call covers them together.
 */
#include "engine/EngineTypes.h"

#include "engine/audio/AudioComponents.h"
#include "engine/camera/CameraComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterRenderComponents();
    RegisterAudioComponents();
    RegisterCameraComponents();
    RegisterPhysicsComponents();
    RegisterUiComponents();
}

} // namespace engine
