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

void SoundsConfig::Initialize() {
    engine::Log::Info("SoundsConfig ---> Initialized.");
}

const AudioInfo* SoundsConfig::GetAudioInfo(AudioType audio) const {
    auto found = std::find_if(Audios.begin(), Audios.end(),
                              [audio](const AudioInfo& info) { return info.Audio == audio; });
    return found == Audios.end() ? nullptr : &*found;
}

} // namespace game
