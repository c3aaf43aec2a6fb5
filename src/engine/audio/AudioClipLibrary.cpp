#include "engine/audio/AudioClipLibrary.h"

#include "engine/assets/AssetRoot.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/Log.h"

namespace engine {

AudioClipLibrary::AudioClipLibrary(World&) : m_root(AssetRoot::Get()) {}

AudioClipLibrary::AudioClipLibrary(std::filesystem::path assetsRoot) : m_root(std::move(assetsRoot)) {}

AudioClipPtr AudioClipLibrary::Load(std::string_view resourcePath) {
    std::string error;
    const bool reported = m_failures.contains(resourcePath);
    AudioClipPtr clip = Load(resourcePath, error);
    if (!clip && !reported) {
        Log::Error("Audio: {}", error);
    }
    return clip;
}

AudioClipPtr AudioClipLibrary::Load(std::string_view resourcePath, std::string& error) {
    if (auto found = m_clips.find(resourcePath); found != m_clips.end()) {
        return found->second;
    }
    if (auto failed = m_failures.find(resourcePath); failed != m_failures.end()) {
        error = failed->second;
        return nullptr;
    }
    AudioClipPtr clip;
    std::vector<std::string> errors;
    // The asset root's own rule decides which paths stay inside an assets folder.
    if (!AssetRoot::FileFor(resourcePath)) {
        errors.push_back("\"" + std::string(resourcePath) +
                         "\": expected a resource path such as \"Sounds/Click\"");
    } else if (auto recipe = SoundRecipe::FromFile(m_root / (std::string(resourcePath) + ".json"), errors)) {
        clip = SoundSynthesizer::Synthesize(*recipe, std::string(resourcePath));
    }
    if (!clip) {
        error.clear();
        for (const std::string& line : errors) {
            error += (error.empty() ? "" : "\n") + line;
        }
        m_failures.emplace(resourcePath, error);
        return nullptr;
    }
    m_clips.emplace(resourcePath, clip);
    return clip;
}

} // namespace engine
