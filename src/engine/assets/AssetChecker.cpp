#include "engine/assets/AssetChecker.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace engine {
namespace {

std::map<std::string, AssetChecker::Validator>& RecordValidators() {
    static std::map<std::string, AssetChecker::Validator> validators;
    return validators;
}

std::map<std::string, AssetChecker::Validator>& FolderValidators() {
    static std::map<std::string, AssetChecker::Validator> validators;
    return validators;
}

void CheckTemplate(const Asset& asset, AssetReport& report) {
    World& world = World::Current();
    TemplateBuilder builder(world, report.Errors);
    bool wantActive = true;
    GameObject* root = builder.BuildRoot(asset, wantActive);
    builder.ResolveReferences();
    std::vector<std::pair<std::string, std::string>> references;
    for (const auto& reference : builder.AssetReferences()) {
        references.emplace_back(reference.ResourcePath, reference.JsonPath);
    }
    AssetChecker::CheckReferences(asset, references, report);
    if (root) {
        world.DestroyImmediate(*root);
    }
}

void CheckScene(const Asset& asset, AssetReport& report) {
    const auto& json = asset.Json();
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
        report.Errors.push_back(asset.File().string() + ": expected {\"objects\": [ ... ]}");
        return;
    }
    World& world = World::Current();
    TemplateBuilder builder(world, report.Errors);
    std::vector<GameObject*> roots;
    const auto& objects = json["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        bool wantActive = true;
        if (GameObject* root = builder.BuildSceneRoot(objects[i], asset.File().string(),
                                                      "/objects/" + std::to_string(i), wantActive)) {
            roots.push_back(root);
        }
    }
    builder.ResolveReferences();
    std::vector<std::pair<std::string, std::string>> references;
    for (const auto& reference : builder.AssetReferences()) {
        references.emplace_back(reference.ResourcePath, reference.JsonPath);
    }
    AssetChecker::CheckReferences(asset, references, report);
    for (GameObject* root : roots) {
        world.DestroyImmediate(*root);
    }
}

// "Vehicles/Rookie" for <root>/Vehicles/Rookie.json.
std::string ResourcePathOf(const std::filesystem::path& file) {
    std::filesystem::path relative = std::filesystem::relative(file, AssetRoot::Get());
    relative.replace_extension();
    return relative.generic_string();
}

} // namespace

void AssetChecker::RegisterRecordValidator(std::string name, Validator validator) {
    RecordValidators()[std::move(name)] = std::move(validator);
}

void AssetChecker::RegisterFolder(std::string folder, Validator validator) {
    FolderValidators()[std::move(folder)] = std::move(validator);
}

void AssetChecker::CheckReferences(const Asset& asset,
                                   const std::vector<std::pair<std::string, std::string>>& references,
                                   AssetReport& report) {
    for (const auto& [path, jsonPath] : references) {
        auto file = AssetRoot::FileFor(path);
        std::error_code ignored;
        if (!file || !std::filesystem::exists(*file, ignored)) {
            report.Warnings.push_back(asset.File().string() + ": " + jsonPath + ": names \"" + path +
                                      "\", which is not in the assets folder yet");
        }
    }
}

AssetReport AssetChecker::CheckAll() {
    AssetReport report;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(AssetRoot::Get(), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (error) {
        report.Errors.push_back(AssetRoot::Get().string() +
                                ": cannot read the assets folder: " + error.message());
        return report;
    }
    std::sort(files.begin(), files.end());

    World scratch; // templates are built here, inactive, so no game code runs
    for (const auto& file : files) {
        std::string path = ResourcePathOf(file);
        std::string readError;
        AssetPtr asset = AssetDatabase::ReadFile(path, readError);
        ++report.FilesChecked;
        if (!asset) {
            report.Errors.push_back(readError);
            continue;
        }
        std::string folder = path.find('/') == std::string::npos ? "" : path.substr(0, path.find('/'));
        if (folder.empty() && RecordValidators().contains(path)) {
            RecordValidators()[path](*asset, report);
        } else if (FolderValidators().contains(folder)) {
            FolderValidators()[folder](*asset, report);
        } else if (folder == "Scenes") {
            CheckScene(*asset, report);
        } else {
            CheckTemplate(*asset, report);
        }
    }
    return report;
}

} // namespace engine
