#pragma once

namespace engine {

// Overall loudness. The master volume belongs to the current world's audio device; the mute switch
// (the --mute option) holds for the whole process and wins over any volume.
class Audio {
public:
    Audio() = delete;

    // 0..1; values outside are clamped.
    static void SetMasterVolume(float volume);
    static float MasterVolume();

    static void SetMuted(bool muted);
    static bool IsMuted();
};

} // namespace engine
