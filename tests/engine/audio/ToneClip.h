/*
 * Writes a one-layer recipe as JSON and synthesizes it, so the clip goes through the same parsing
 * as any recipe.
 */
#pragma once

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"

#include <stdexcept>
#include <string>

namespace engine::audio_test {

// A steady sine tone: the plainest clip whose pitch can be measured.
inline AudioClipPtr ToneClip(float seconds, float hz = 440.0f, bool loop = false) {
    std::vector<std::string> errors;
    const std::string text = "{\"Duration\": " + std::to_string(seconds) +
                             ", \"Loop\": " + (loop ? "true" : "false") +
                             ", \"Layers\": [{\"Frequency\": " + std::to_string(hz) + "}]}";
    auto recipe = SoundRecipe::FromText(text, "tone", errors);
    if (!recipe) {
        // Test assertions cannot leave a function that returns a value, so a refused length or
        // pitch throws with the parser's first message.
        throw std::logic_error("tone recipe: " + errors.front());
    }
    return SoundSynthesizer::Synthesize(*recipe, "Tone");
}

} // namespace engine::audio_test
