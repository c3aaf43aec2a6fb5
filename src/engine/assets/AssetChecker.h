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
};

// Validates every JSON asset under the assets folder: scenes, templates, and the records and
// folders other modules register, so broken data is found before a player meets it.
class AssetChecker {
public:
    using Validator = std::function<void(const Asset& asset, AssetReport& report)>;

    // A top-level asset named `name` holds one record of type T.
    template <Describable T> static void RegisterRecord(const std::string& name) {
        RegisterRecordValidator(name, [](const Asset& asset, AssetReport& report) {
            T record{};
            std::vector<std::pair<std::string, std::string>> references;
            ReadRecord(asset, record, report.Errors, &references);
            CheckReferences(asset, references, report);
        });
    }
    static void RegisterRecordValidator(std::string name, Validator validator);
    // Every asset under `folder` ("Sounds") goes to this validator instead of the template check.
    static void RegisterFolder(std::string folder, Validator validator);

    static AssetReport CheckAll();
    // Warns about resource paths that name no asset (content that may arrive later).
    static void CheckReferences(const Asset& asset,
                                const std::vector<std::pair<std::string, std::string>>& references,
                                AssetReport& report);
};

} // namespace engine
