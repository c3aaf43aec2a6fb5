/*
 * Looks float properties up by name with a linear search over a small vector; matching is exact
 * and case-sensitive.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

void Material::SetFloat(std::string_view name, float value) {
    for (MaterialProperty& property : Properties) {
        if (property.Name == name) {
            property.Value = value;
            return;
        }
    }
    // Reached only when no entry matched, so setting through here keeps names unique. If
    // Properties was filled with duplicates directly, the first one is both read and written.
    Properties.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name, float fallback) const {
    for (const MaterialProperty& property : Properties) {
        if (property.Name == name) {
            return property.Value;
        }
    }
    return fallback;
}

bool Material::HasProperty(std::string_view name) const {
    return std::any_of(Properties.begin(), Properties.end(),
                       [&](const MaterialProperty& property) { return property.Name == name; });
}

} // namespace engine
