#pragma once

#include "engine/assets/FieldVisitor.h"
#include "engine/math/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MaterialProperty {
    std::string Name;
    float Value = 0.0f;

    void Describe(FieldVisitor& v) {
        v.Field("Name", Name);
        v.Field("Value", Value);
    }
};

// A colour and named float properties. The renderer reads "Emission" (0..1: how much of the colour
// shows regardless of light); game code may keep any other values here.
class Material {
public:
    engine::Color Color;
    std::vector<MaterialProperty> Properties;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasProperty(std::string_view name) const;
};

} // namespace engine
