#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/FieldVisitor.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Fills fields from a whole JSON asset through `describe`; false when anything was wrong, with
// each problem appended to `errors`.
// `assetReferences`, when given, collects the resource paths the fields name ("path at /json/pointer").
bool ReadAssetFields(const Asset& asset, const std::function<void(FieldVisitor&)>& describe,
                     std::vector<std::string>& errors,
                     std::vector<std::pair<std::string, std::string>>* assetReferences = nullptr);

// A typed record (a configuration asset) read through its Describe.
template <Describable T>
bool ReadRecord(const Asset& asset, T& record, std::vector<std::string>& errors,
                std::vector<std::pair<std::string, std::string>>* assetReferences = nullptr) {
    return ReadAssetFields(
        asset, [&](FieldVisitor& visitor) { record.Describe(visitor); }, errors, assetReferences);
}

} // namespace engine
