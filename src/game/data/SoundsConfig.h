#pragma once

#include "game/data/Enums.h"

#include "engine/assets/FieldVisitor.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// One sound: its name, the channel it plays on and how.
struct AudioInfo {
    AudioNature Nature = AudioNature::Sfx;
    AudioType Audio = AudioType::GenericUiClick;
    std::string Clip;    // resource path of the clip's recipe
    float Volume = 1.0f; // 0..1, the channel's volume while it plays
    bool Loop = false;   // repeats until another sound replaces it

    void Describe(engine::FieldVisitor& v);
};

class SoundsConfig {
public:
    static constexpr std::string_view kTypeName = "SoundsConfig";

    std::vector<AudioInfo> Audios;

    void Describe(engine::FieldVisitor& v) { v.Field("Audios", Audios); }
    // Where every clip's recipe lives; the folder's files are checked as recipes.
    static constexpr std::string_view kRecipeFolder = "Sounds/";

    // Clips that are not sounds are logged as errors; such a sound stays silent.
    void Initialize();
    // Every clip must name a recipe in the sounds folder: one line per one that does not.
    void Validate(std::vector<std::string>& problems) const;

    // The first entry for `audio`, or null.
    const AudioInfo* GetAudioInfo(AudioType audio) const;
};

} // namespace game
