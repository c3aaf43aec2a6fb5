#pragma once

namespace engine {

// Makes the audio components known to templates, and sound recipes to the asset checker.
void RegisterAudioComponents();

} // namespace engine
