/*
 * Makes sound clips from JSON recipes and remembers the outcome by resource path. Load looks in
 * the finished clips, then in the recorded failures, then takes a result from the background
 * queue, and makes the clip on the spot if the queue has none. Prepare and PrepareFolder fill that
 * queue ahead of time. Both routes end in Synthesize, which works from its arguments alone, while
 * the two maps are changed in Load.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/assets/AssetRoot.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace engine {

AudioClipLibrary::AudioClipLibrary(World&) : m_root(AssetRoot::Get()) {}

namespace {

// The "Clip" paths of the AudioSource components of one object of a template and of its children.
template <class Found> void VisitClipPaths(const nlohmann::json& object, Found&& found) {
    // Parts with an unexpected shape are passed over without an error. An object's own clips are
    // reported before those of its children.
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
    // Must be read before the inner Load, which records a new failure itself; read afterwards, the
    // first failure would look already reported and go unlogged.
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
    // A failure is as lasting as a success: the recipe is not read again by this library, even if
    // its file changes.
    if (auto failed = m_failures.find(resourcePath); failed != m_failures.end()) {
        error = failed->second;
        return nullptr;
    }
    std::optional<ClipQueue::Result> made = m_queue.Take(resourcePath);
    if (!made) {
        made = Make(m_root, std::string(resourcePath));
    }
    if (!made->Clip) {
        // Copied to the caller first, because the next statement moves the text into the map.
        error = made->Error;
        m_failures.emplace(resourcePath, std::move(made->Error));
        return nullptr;
    }
    m_clips.emplace(resourcePath, made->Clip);
    return made->Clip;
}

void AudioClipLibrary::Prepare(std::string_view resourcePath) {
    // A path that is not a resource path is left for Load to report.
    if (m_clips.contains(resourcePath) || m_failures.contains(resourcePath) ||
        !AssetRoot::FileFor(resourcePath)) {
        return;
    }
    // The job owns copies of the root and the path, since the caller's string_view may be gone by
    // the time it runs.
    m_queue.Add(std::string(resourcePath),
                [root = m_root, path = std::string(resourcePath)] { return Synthesize(root, path); });
}

void AudioClipLibrary::PrepareFolder(std::string_view folder) {
    std::error_code status;
    std::vector<std::string> names;
    // With the error code overload, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(m_root / folder, status)) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory order is unspecified, so sorting makes the queueing order repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        Prepare(std::string(folder) + "/" + name);
    }
}

// The returned clips are ignored; the point is to fill m_clips, so a later Load of the same path
// is a lookup.
void AudioClipLibrary::LoadClipsOf(const Asset& templateAsset) {
    VisitClipPaths(templateAsset.Json(), [this](const std::string& path) { Load(path); });
}

// The asset root's own rule decides which paths stay inside an assets folder.
ClipQueue::Result AudioClipLibrary::Make(const std::filesystem::path& root, const std::string& resourcePath) {
    if (!AssetRoot::FileFor(resourcePath)) {
        return {nullptr, "\"" + resourcePath + "\": expected a resource path such as \"Sounds/Click\""};
    }
    return Synthesize(root, resourcePath);
}

ClipQueue::Result AudioClipLibrary::Synthesize(const std::filesystem::path& root,
                                               const std::string& resourcePath) {
    std::vector<std::string> errors;
    // The extension is appended, not replaced, so "Sounds/Hit.2" reads Sounds/Hit.2.json. This
    // matches the stem that PrepareFolder takes from the file name.
    if (auto recipe = SoundRecipe::FromFile(root / (resourcePath + ".json"), errors)) {
        return {SoundSynthesizer::Synthesize(*recipe, resourcePath), {}};
    }
    std::string error;
    // Joins the recipe's problems into one text, with a line break between them but none before
    // the first.
    for (const std::string& line : errors) {
        error += (error.empty() ? "" : "\n") + line;
    }
    return {nullptr, error};
}

} // namespace engine
