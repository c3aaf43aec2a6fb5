#include "engine/audio/AudioClipLibrary.h"

#include "engine/assets/AssetRoot.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

AudioClipLibrary::AudioClipLibrary(World&) : m_root(AssetRoot::Get()) {}

namespace {

// The "Clip" paths of the AudioSource components of one object of a template and of its children.
template <class Found> void VisitClipPaths(const nlohmann::json& object, Found&& found) {
    if (!object.is_object()) {
        return;
    }
    if (auto components = object.find("components"); components != object.end() && components->is_array()) {
        for (const nlohmann::json& component : *components) {
            auto type = component.is_object() ? component.find("type") : component.end();
            auto clip = component.is_object() ? component.find("Clip") : component.end();
            if (type != component.end() && type->is_string() &&
                type->get_ref<const std::string&>() == "AudioSource" && clip != component.end() &&
                clip->is_string() && !clip->get_ref<const std::string&>().empty()) {
                found(clip->get_ref<const std::string&>());
            }
        }
    }
    if (auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (const nlohmann::json& child : *children) {
            VisitClipPaths(child, found);
        }
    }
}

} // namespace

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

void AudioClipLibrary::LoadClipsOf(const Asset& templateAsset) {
    VisitClipPaths(templateAsset.Json(), [this](const std::string& path) { Load(path); });
}

} // namespace engine
