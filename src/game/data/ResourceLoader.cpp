/*
 * Loads assets by path and keeps the first result for each path in one shared pool. Load answers
 * from the pool when it can; otherwise LoadEntry starts an asynchronous load whose completion
 * fills the pool and then calls the delivery. RootHolds and ReadFields inspect an asset: the first
 * tells whether its root carries a component type, the second reads its fields into an object.
 */
#include "game/data/ResourceLoader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Records.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

namespace game {

std::map<std::string, ResourceLoader::Entry, std::less<>>& ResourceLoader::Pool() {
    static std::map<std::string, Entry, std::less<>> pool;
    return pool;
}

void ResourceLoader::Load(std::string_view path, AssetCallback callback) {
    if (Entry* pooled = FindPooled(path)) {
        if (callback) {
            callback(pooled->Asset);
        }
        return;
    }
    LoadEntry(path, [callback = std::move(callback)](const AssetPtr& asset, Entry*) {
        if (callback) {
            callback(asset);
        }
    });
}

AssetPtr ResourceLoader::GetResource(std::string_view key) {
    // A failed load leaves an entry with a null asset, so null here means either never loaded or
    // failed.
    auto found = Pool().find(key);
    return found == Pool().end() ? nullptr : found->second.Asset;
}

void ResourceLoader::ClearPool() {
    // Entry pointers obtained from FindPooled or passed to a delivery are invalid after this.
    Pool().clear();
}

ResourceLoader::Entry* ResourceLoader::FindPooled(std::string_view path) {
    auto pooled = Pool().find(path);
    // An entry with a null asset counts as not pooled, so the next Load of that path tries again.
    return pooled != Pool().end() && pooled->second.Asset ? &pooled->second : nullptr;
}

void ResourceLoader::LoadEntry(std::string_view path, Delivery deliver) {
    // The path is copied into the callback because the caller's string_view may be gone by the
    // time the load completes.
    engine::Assets::LoadAsync(path, [path = std::string(path), deliver = std::move(deliver)](
                                        const engine::AssetPtr& asset, const std::string& error) {
        if (!asset) {
            engine::Log::Warning("ResourceLoader: nothing loaded for \"{}\": {}", path, error);
        }
        // The first completion fills the pool; an entry left by a failed load stays as it is.
        auto [entry, added] = Pool().try_emplace(path);
        if (added) {
            entry->second.Asset = asset;
            if (asset) {
                // Its sounds are made now, with the load, not in the frame the first copy plays them.
                engine::World::Current().Service<engine::AudioClipLibrary>().LoadClipsOf(*asset);
            }
        }
        // Runs on failure too, with a null asset. The entry is passed only if it holds this very
        // asset, so checks remembered in it never describe a different one.
        deliver(asset, entry->second.Asset == asset ? &entry->second : nullptr);
    });
}

// Finds the answer by making a component for each registered type name on the root and testing it
// with isT. Given an entry, it remembers the result per type, false included; without one it
// searches anew on each call.
bool ResourceLoader::RootHolds(const engine::Asset& asset, Entry* entry, std::type_index type,
                               bool (*isT)(const engine::Component&)) {
    if (entry) {
        for (const auto& [checked, holds] : entry->RootChecks) {
            if (checked == type) {
                return holds;
            }
        }
    }
    bool holds = false;
    const auto& json = asset.Json();
    if (auto components = json.find("components");
        json.is_object() && components != json.end() && components->is_array()) {
        for (const auto& component : *components) {
            auto typeName = component.is_object() ? component.find("type") : component.end();
            if (typeName == component.end() || !typeName->is_string()) {
                continue;
            }
            if (auto factory = engine::ComponentRegistry::Find(typeName->get<std::string>())) {
                // Once one component matches, the || skips both the factory and the test for the
                // rest.
                holds = holds || isT(*factory());
            }
        }
    }
    if (entry) {
        entry->RootChecks.emplace_back(type, holds);
    }
    return holds;
}

bool ResourceLoader::ReadFields(const engine::Asset& asset,
                                const std::function<void(engine::FieldVisitor&)>& describe) {
    std::vector<std::string> errors;
    bool read = engine::ReadAssetFields(asset, describe, errors);
    // Errors are logged even when the read succeeds; the caller learns only the overall result.
    for (const std::string& error : errors) {
        engine::Log::Error(error);
    }
    return read;
}

} // namespace game
