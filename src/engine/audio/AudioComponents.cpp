/*
 * Registers the listener and source components by type and adds the recipe check, so one call sets
 * up audio.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioListener>();
    ComponentRegistry::Register<AudioSource>();
    SoundRecipe::RegisterAssetCheck();
}

} // namespace engine
