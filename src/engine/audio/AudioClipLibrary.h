#pragma once

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipQueue.h"
#include "engine/core/World.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Synthesised clips by resource path ("Sounds/EngineHum" is <assets>/Sounds/EngineHum.json), each made once.
class AudioClipLibrary : public WorldService {
public:
    // Reads from the game's assets folder.
    explicit AudioClipLibrary(World& world);
    explicit AudioClipLibrary(std::filesystem::path assetsRoot);

    // Null when the recipe is missing or wrong; the reason goes to the log, once per path.
    AudioClipPtr Load(std::string_view resourcePath);
    // Null with `error` naming the file, the JSON path and what was expected; logs nothing.
    AudioClipPtr Load(std::string_view resourcePath, std::string& error);

    // Loads the clip of every AudioSource in a template's tree (the object and its children), so each is
    // synthesised as the template arrives rather than when the first copy of it sounds. Whatever is not a
    // template's tree is left alone.
    void LoadClipsOf(const Asset& templateAsset);

    // Starts making a clip in the background (see ClipQueue); Load then takes it, waiting only for what
    // is left of it. Nothing for a clip made or failed already, or one already started.
    void Prepare(std::string_view resourcePath);
    // Prepare for every recipe in a folder of the assets ("Sounds"), in name order; nothing for a folder
    // that is not there.
    void PrepareFolder(std::string_view folder);

    // Clips made so far, each synthesised once.
    std::size_t ClipCount() const { return m_clips.size(); }
    // Clips asked for with Prepare that no Load has taken yet.
    std::size_t PreparedCount() const { return m_queue.Count(); }

private:
    // One clip, or what is wrong with its path or recipe.
    static ClipQueue::Result Make(const std::filesystem::path& root, const std::string& resourcePath);
    // Reads and synthesises the recipe of a checked resource path; touches nothing shared, so it runs on
    // either thread.
    static ClipQueue::Result Synthesize(const std::filesystem::path& root, const std::string& resourcePath);

    std::filesystem::path m_root;
    std::map<std::string, AudioClipPtr, std::less<>> m_clips;
    std::map<std::string, std::string, std::less<>> m_failures;
    ClipQueue m_queue; // last: its thread stops before the rest goes
};

} // namespace engine
