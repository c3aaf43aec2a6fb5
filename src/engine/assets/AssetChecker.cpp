/*
 * Walks the assets folder, sorts what it finds and sends each JSON file to one check: a record
 * validator by full path, else a folder validator, else the scene or template check. Files with
 * other extensions go to the registered checks that match their folder and extension. Scenes and
 * templates are actually built and then destroyed, so the builder itself reports what it cannot
 * make. Validators must be registered before CheckAll runs, and findings gather in a single
 * report.
 */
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

// The map is created on the first call, so a registration made during static initialization of
// another source file still finds it ready.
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
    // Nothing here acts on this value afterwards, so the check does not switch the object on,
    // whatever the file asks for.
    bool wantActive = true;
    GameObject* root = builder.BuildRoot(asset, wantActive);
    builder.ResolveReferences();
    std::vector<std::pair<std::string, std::string>> references;
    for (const auto& reference : builder.AssetReferences()) {
        references.emplace_back(reference.ResourcePath, reference.JsonPath);
    }
    AssetChecker::CheckReferences(asset, references, report);
    // The root is null when the template could not be built; the builder was handed the report's
    // error list, so there is nothing to add here.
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
        // The index goes into the JSON path, so the third object is reported as "/objects/2". A
        // root that fails is left out and the loop goes on, so one run covers the whole scene.
        if (GameObject* root = builder.BuildSceneRoot(objects[i], asset.File().string(),
                                                      "/objects/" + std::to_string(i), wantActive)) {
            roots.push_back(root);
        }
    }
    // Resolved once, after the loop, so that a reference from the first object to a later one can
    // find its target.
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
    // The path is computed from text alone, without following links. The generic form uses forward
    // slashes on every platform, which FolderOf and the registered names depend on.
    std::filesystem::path relative = file.lexically_relative(AssetRoot::Get());
    relative.replace_extension();
    return relative.generic_string();
}

std::string FolderOf(const std::string& resourcePath) {
    // Only the first segment counts: "Sounds/Car/Horn" gives "Sounds". A file directly in the
    // assets folder has no slash and yields an empty folder name.
    const size_t slash = resourcePath.find('/');
    return slash == std::string::npos ? "" : resourcePath.substr(0, slash);
}

struct FileCheck {
    std::string Folder;
    std::string Extension;
    AssetChecker::FileValidator Validator;
};

std::vector<FileCheck>& FileChecks() {
    static std::vector<FileCheck> checks;
    return checks;
}

std::vector<std::function<void(AssetReport&)>>& ExtraChecks() {
    static std::vector<std::function<void(AssetReport&)>> checks;
    return checks;
}

// Every file below `folder`. Folders are entered only when they are real folders, not links to
// one, so a link back up the tree cannot loop; a folder that cannot be read is reported and skipped.
void CollectFiles(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files,
                  AssetReport& report) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The error_code forms keep a failed listing from throwing; entries gathered before the
    // failure are kept.
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    std::vector<fs::path> folders;
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code statusError;
        const fs::file_status own = it->symlink_status(statusError);
        // The status is that of the entry itself, so a link to a folder lands in the file list, as
        // does an entry whose status cannot be read.
        if (!statusError && fs::is_directory(own)) {
            folders.push_back(it->path());
        } else {
            files.push_back(it->path());
        }
    }
    if (error) {
        report.Errors.push_back(folder.string() + ": cannot read this folder: " + error.message());
    }
    for (const fs::path& inner : folders) {
        CollectFiles(inner, files, report);
    }
}

void CheckJsonFile(const std::filesystem::path& file, AssetReport& report) {
    const std::string path = ResourcePathOf(file);
    std::string readError;
    // Reading the file directly bypasses the database's cache, so the check sees what is on disk
    // now.
    AssetPtr asset = AssetDatabase::ReadFile(path, readError);
    // Counted before the result is examined, so an unreadable file is included in the total.
    ++report.FilesChecked;
    if (!asset) {
        report.Errors.push_back(readError);
        return;
    }
    const std::string folder = FolderOf(path);
    // The most specific match wins: with validators for both "Settings/Ads" and the folder
    // "Settings", Settings/Ads.json goes to the first alone. Testing with contains matters,
    // because indexing a missing key would insert an empty validator, and calling that throws.
    if (RecordValidators().contains(path)) {
        RecordValidators()[path](*asset, report);
    } else if (FolderValidators().contains(folder)) {
        FolderValidators()[folder](*asset, report);
    } else if (folder == "Scenes") {
        CheckScene(*asset, report);
    } else {
        CheckTemplate(*asset, report);
    }
}

} // namespace

void AssetChecker::RegisterRecordValidator(std::string name, Validator validator) {
    // Registering the same name again replaces the earlier validator.
    RecordValidators()[std::move(name)] = std::move(validator);
}

void AssetChecker::RegisterFolder(std::string folder, Validator validator) {
    FolderValidators()[std::move(folder)] = std::move(validator);
}

void AssetChecker::CheckReferences(const Asset& asset,
                                   const std::vector<std::pair<std::string, std::string>>& references,
                                   AssetReport& report) {
    for (const auto& [path, jsonPath] : references) {
        // A path that FileFor refuses counts as not found and gets the same warning as a missing
        // file.
        auto file = AssetRoot::FileFor(path);
        std::error_code ignored;
        // A picture (a thumbnail under Sprites/) is a PNG beside where a JSON asset would be.
        const bool found =
            file &&
            (std::filesystem::exists(*file, ignored) ||
             std::filesystem::exists(std::filesystem::path(*file).replace_extension(".png"), ignored));
        if (!found) {
            report.Warnings.push_back(asset.File().string() + ": " + jsonPath + ": names \"" + path +
                                      "\", which is not in the assets folder yet");
        }
    }
}

void AssetChecker::RegisterFiles(std::string folder, std::string extension, FileValidator validator) {
    // Checks accumulate in registration order, so several can cover the same folder and extension.
    FileChecks().push_back({std::move(folder), std::move(extension), std::move(validator)});
}

void AssetChecker::RegisterExtraCheck(std::function<void(AssetReport& report)> check) {
    ExtraChecks().push_back(std::move(check));
}

AssetReport AssetChecker::CheckAll(const std::function<bool()>& stopRequested) {
    AssetReport report;
    std::vector<std::filesystem::path> files;
    CollectFiles(AssetRoot::Get(), files, report);
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(files.begin(), files.end());

    World scratch; // templates are built here, inactive, so no game code runs
    for (const auto& file : files) {
        // The callback is empty by default and calling an empty one would throw, hence the first
        // test. Stopping here also skips the extra checks below.
        if (stopRequested && stopRequested()) {
            report.Stopped = true;
            return report;
        }
        const std::string extension = file.extension().string();
        if (extension == ".json") {
            CheckJsonFile(file, report);
            // JSON files end here, so a file check registered for ".json" would not be reached.
            continue;
        }
        const std::string folder = FolderOf(ResourcePathOf(file));
        for (const FileCheck& check : FileChecks()) {
            // The comparison is exact, including the dot and letter case: ".PNG" does not match
            // ".png".
            if (check.Folder == folder && check.Extension == extension) {
                ++report.FilesChecked;
                check.Validator(file, report);
            }
        }
    }
    for (const auto& check : ExtraChecks()) {
        check(report);
    }
    return report;
}

} // namespace engine
