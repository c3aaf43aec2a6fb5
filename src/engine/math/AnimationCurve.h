#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Tangents are slopes (value per unit of time).
struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;
    float OutTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A designer curve: cubic Hermite segments between keys, each using the left key's out-tangent and the
// right key's in-tangent; constant at the end values outside the keys.
class AnimationCurve {
public:
    // Sorted by Time; AddKey and the constructor keep them so. Evaluate relies on it.
    std::vector<Keyframe> Keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // 0 for a curve without keys. Does not allocate.
    float Evaluate(float time) const;

    // Inserts after any keys with the same time; returns the new key's index.
    std::size_t AddKey(Keyframe key);

    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    // Flat tangents at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);
    static AnimationCurve Constant(float time0, float time1, float value);
};

} // namespace engine
