/*
 * Holds the table of sounds and finds entries by audio type. Validate collects the clip paths
 * outside the recipe folder, and Initialize runs that same check but logs the results and carries
 * on. Neither changes the table, so GetAudioInfo still returns an entry that was reported.
 */
#include "game/data/SoundsConfig.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace game {

void AudioInfo::Describe(engine::FieldVisitor& v) {
    v.Field("Nature", Nature);
    v.Field("Audio", Audio);
    v.AssetField("Clip", Clip);
    v.Field("Volume", Volume);
    v.Field("Loop", Loop);
}

void SoundsConfig::Validate(std::vector<std::string>& problems) const {
    for (size_t i = 0; i < Audios.size(); ++i) {
        const std::string& clip = Audios[i].Clip;
        // An empty clip passes. A clip "Music/a" at index 2 is reported under "/Audios/2/Clip".
        if (!clip.empty() && !clip.starts_with(kRecipeFolder)) {
            problems.push_back("/Audios/" + std::to_string(i) + "/Clip: expected a sound recipe under " +
                               std::string(kRecipeFolder) + ", found \"" + clip + "\"");
        }
    }
}

void SoundsConfig::Initialize() {
    std::vector<std::string> problems;
    Validate(problems);
    for (const std::string& problem : problems) {
        engine::Log::Error("SoundsConfig: {}", problem);
    }
    engine::Log::Info("SoundsConfig ---> Initialized.");
}

const AudioInfo* SoundsConfig::GetAudioInfo(AudioType audio) const {
    auto found = std::find_if(Audios.begin(), Audios.end(),
                              [audio](const AudioInfo& info) { return info.Audio == audio; });
    return found == Audios.end() ? nullptr : &*found;
}

} // namespace game
