#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

#include <string>
#include <vector>

namespace engine {

// Turns a recipe into samples. Pure: the same recipe gives the same samples on every run.
class SoundSynthesizer {
public:
    // The finished mix in -1..1, peak at the recipe's Volume. A loop's last sample leads smoothly into its
    // first.
    static std::vector<float> Render(const SoundRecipe& recipe);
    static AudioClipPtr Synthesize(const SoundRecipe& recipe, std::string name);
};

} // namespace engine
