#include "engine/EngineTypes.h"

#include "engine/audio/AudioComponents.h"
#include "engine/camera/CameraComponents.h"
#include "engine/render/RenderComponents.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterRenderComponents();
    RegisterAudioComponents();
    RegisterCameraComponents();
}

} // namespace engine
