#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Records.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AssetReport {
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;
    int FilesChecked = 0;
    bool Stopped = false; // asked to stop before every file was checked
};

// A record that can say what its loader would refuse, one line per problem starting with a JSON path.
template <class T>
concept SelfValidating = requires(const T& record, std::vector<std::string>& problems) {
    record.Validate(problems);
};

// Validates every asset under the assets folder: JSON scenes and templates, the records and folders
// other modules register, and the other files they register checks for (images), so broken data is
// found before a player meets it. A file that cannot be read is an error of its own; the check goes on.
class AssetChecker {
public:
    using Validator = std::function<void(const Asset& asset, AssetReport& report)>;
    using FileValidator = std::function<void(const std::filesystem::path& file, AssetReport& report)>;

    // A top-level asset named `name` holds one record of type T; it is read as its loader reads it and
    // put through the same checks.
    template <Describable T> static void RegisterRecord(const std::string& name) {
        RegisterRecordValidator(name, [](const Asset& asset, AssetReport& report) {
            T record{};
            std::vector<std::pair<std::string, std::string>> references;
            const bool read = ReadRecord(asset, record, report.Errors, &references);
            CheckReferences(asset, references, report);
            if constexpr (SelfValidating<T>) {
                std::vector<std::string> problems;
                if (read) {
                    record.Validate(problems);
                }
                for (const std::string& problem : problems) {
                    report.Errors.push_back(asset.File().string() + ": " + problem);
                }
            }
        });
    }
    // The asset at resource path `name` ("Settings/Ads") goes to this validator, before any folder's.
    static void RegisterRecordValidator(std::string name, Validator validator);
    // Every asset under `folder` ("Sounds") goes to this validator instead of the template check.
    static void RegisterFolder(std::string folder, Validator validator);
    // Files under `folder` whose names end in `extension` (".png") go to this validator.
    static void RegisterFiles(std::string folder, std::string extension, FileValidator validator);
    // Runs once per check, for what the game needs from outside the assets folder (its fonts).
    static void RegisterExtraCheck(std::function<void(AssetReport& report)> check);

    // `stopRequested`, when given, is asked between files; once it says yes the check ends early.
    static AssetReport CheckAll(const std::function<bool()>& stopRequested = {});
    // Warns about resource paths that name no asset (content that may arrive later).
    static void CheckReferences(const Asset& asset,
                                const std::vector<std::pair<std::string, std::string>>& references,
                                AssetReport& report);
};

} // namespace engine
