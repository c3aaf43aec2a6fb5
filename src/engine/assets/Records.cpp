/*
 * Reads one asset's JSON through a caller's describe callback and reports whether that added any
 * errors.
 */
#include "engine/assets/Records.h"

#include "engine/assets/JsonFieldReader.h"

#include <nlohmann/json.hpp>

namespace engine {

bool ReadAssetFields(const Asset& asset, const std::function<void(FieldVisitor&)>& describe,
                     std::vector<std::string>& errors,
                     std::vector<std::pair<std::string, std::string>>* assetReferences) {
    // The list may already hold errors from earlier reads, so success means no growth, not
    // emptiness.
    size_t before = errors.size();
    JsonFieldReader reader(asset.Json(), asset.File().string(), "", errors);
    if (asset.Json().is_object()) {
        describe(reader);
        reader.Finish();
    }
    if (assetReferences) {
        for (const auto& reference : reader.AssetReferences()) {
            assetReferences->emplace_back(reference.ResourcePath, reference.JsonPath);
        }
    }
    // A reference path is looked up from a template's root object, which a record lacks.
    if (!reader.Refs().empty()) {
        errors.push_back(asset.File().string() + ": object references belong in templates, not records");
    }
    return errors.size() == before;
}

} // namespace engine
