/*
 * Reads described fields from a parsed JSON tree through a stack of levels, one for each open
 * object, list or element. Field calls go through Lookup, which searches the top level, marks the
 * key as seen and gives the path for error lines. A value is checked before it is stored, so a
 * failed read leaves the old one. Unseen keys are reported when a nested object ends, and for the
 * outermost object by Finish. References to objects are only collected, to be resolved later.
 */
#include "engine/assets/JsonFieldReader.h"

#include "engine/assets/JsonDocument.h"

#include "engine/math/AnimationCurve.h"
#include "engine/math/ColorMath.h"
#include "engine/math/Rotation.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {
namespace {

std::string JoinNames(const EnumNameTable& names) {
    std::string joined;
    for (int i = 0; i < names.Count(); ++i) {
        joined += (i ? ", " : "") + std::string(names.Name(i));
    }
    return joined;
}

} // namespace

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string file, std::string jsonPath,
                                 std::vector<std::string>& errors)
    : m_file(std::move(file)), m_errors(errors) {
    // The tree and the error list are held by address, so both must outlive the reader.
    m_stack.push_back({&object, std::move(jsonPath), {}});
    if (!object.is_object()) {
        Fail(m_stack.back().Path, "an object", object);
    }
}

void JsonFieldReader::MarkHandled(std::string_view key) {
    m_stack.back().Seen.emplace(key);
}

void JsonFieldReader::Finish() {
    ReportUnknown(m_stack.front());
}

// With only "speed" described, {"speed": 1, "sped": 2, "_note": "x"} gives one error, for "/sped".
void JsonFieldReader::ReportUnknown(const Level& level) {
    if (!level.Node->is_object()) {
        return;
    }
    for (const auto& [key, value] : level.Node->items()) {
        if (!key.starts_with("_") && !level.Seen.contains(key)) {
            m_errors.push_back(m_file + ": " + level.Path + "/" + key + ": unknown field");
        }
    }
}

// Null means the field is absent, which is no error; `path` is then left unset. An empty name
// gives the current node itself, which is how list elements are read.
const nlohmann::json* JsonFieldReader::Lookup(std::string_view name, std::string& path) {
    Level& level = m_stack.back();
    if (name.empty()) {
        path = level.Path;
        return level.Node;
    }
    if (!level.Node->is_object()) {
        return nullptr;
    }
    auto it = level.Node->find(name);
    if (it == level.Node->end()) {
        return nullptr;
    }
    // Marked before the caller checks the kind, so a bad value is not reported a second time as an
    // unknown field.
    level.Seen.emplace(name);
    path = level.Path + "/" + std::string(name);
    return &*it;
}

void JsonFieldReader::Fail(const std::string& path, std::string_view expected, const nlohmann::json& found) {
    m_errors.push_back(m_file + ": " + (path.empty() ? "/" : path) + ": expected " + std::string(expected) +
                       ", found " + DescribeJsonValue(found));
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
    std::string path;
    if (const auto* node = Lookup(name, path)) {
        node->is_boolean() ? void(value = node->get<bool>()) : Fail(path, "true or false", *node);
    }
}

void JsonFieldReader::Field(std::string_view name, int& value) {
    std::string path;
    const auto* node = Lookup(name, path);
    if (!node) {
        return;
    }
    // 2.0 is refused because the parser stores it as a floating-point number, and 3000000000
    // because it is above the int maximum.
    if (JsonFitsInt(*node)) {
        value = node->get<int>();
    } else {
        Fail(path, "a whole number", *node);
    }
}

void JsonFieldReader::Field(std::string_view name, float& value) {
    std::string path;
    if (const auto* node = Lookup(name, path)) {
        // 1e39 is a valid JSON number but too large for a float, so it gets its own message
        // instead of "a number".
        JsonFitsFloat(*node) ? void(value = node->get<float>())
        : node->is_number()  ? Fail(path, "a number a float can hold", *node)
                             : Fail(path, "a number", *node);
    }
}

void JsonFieldReader::Field(std::string_view name, double& value) {
    std::string path;
    if (const auto* node = Lookup(name, path)) {
        node->is_number() ? void(value = node->get<double>()) : Fail(path, "a number", *node);
    }
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
    std::string path;
    if (const auto* node = Lookup(name, path)) {
        node->is_string() ? void(value = node->get<std::string>()) : Fail(path, "a string", *node);
    }
}

// The length must be exactly N, and all components are checked before the first is written, so [1,
// "a", 3] changes nothing. N must be 2 to 4, the sizes kShapes has text for.
template <int N, class V> void JsonFieldReader::ReadVector(std::string_view name, V& value) {
    std::string path;
    const auto* node = Lookup(name, path);
    if (!node) {
        return;
    }
    bool ok = node->is_array() && node->size() == static_cast<size_t>(N);
    for (int i = 0; ok && i < N; ++i) {
        ok = JsonFitsFloat((*node)[static_cast<size_t>(i)]);
    }
    if (!ok) {
        static const char* kShapes[] = {"", "", "[x, y]", "[x, y, z]", "[x, y, z, w]"};
        Fail(path, kShapes[N], *node);
        return;
    }
    for (int i = 0; i < N; ++i) {
        value[i] = (*node)[static_cast<size_t>(i)].template get<float>();
    }
}

void JsonFieldReader::Field(std::string_view name, Vector2& value) {
    ReadVector<2>(name, value);
}
void JsonFieldReader::Field(std::string_view name, Vector3& value) {
    ReadVector<3>(name, value);
}
void JsonFieldReader::Field(std::string_view name, Vector4& value) {
    ReadVector<4>(name, value);
}

void JsonFieldReader::Field(std::string_view name, Quaternion& value) {
    Vector3 degrees = EulerAngles(value);
    std::string path;
    // An absent field returns here without touching the rotation, which a trip through Euler
    // angles and back could alter slightly.
    if (Lookup(name, path)) {
        size_t errorsBefore = m_errors.size();
        ReadVector<3>(name, degrees);
        // ReadVector returns nothing, so an unchanged error count is the sign that it succeeded.
        if (m_errors.size() == errorsBefore) {
            value = Euler(degrees);
        }
    }
}

void JsonFieldReader::Field(std::string_view name, Color& value) {
    std::string path;
    const auto* node = Lookup(name, path);
    if (!node) {
        return;
    }
    // Text that FromHex cannot parse falls through to the error at the end, as does a list with a
    // bad channel.
    if (node->is_string()) {
        if (auto parsed = FromHex(node->get<std::string>())) {
            value = *parsed;
            return;
        }
    } else if (node->is_array() && (node->size() == 3 || node->size() == 4)) {
        bool numbers = true;
        for (const auto& channel : *node) {
            numbers = numbers && JsonFitsFloat(channel);
        }
        if (numbers) {
            // Alpha defaults to opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
            value = {(*node)[0].get<float>(), (*node)[1].get<float>(), (*node)[2].get<float>(),
                     node->size() == 4 ? (*node)[3].get<float>() : 1.0f};
            return;
        }
    }
    Fail(path, "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", *node);
}

void JsonFieldReader::Field(std::string_view name, AnimationCurve& value) {
    std::string path;
    const auto* node = Lookup(name, path);
    if (!node) {
        return;
    }
    // Keys are collected in a separate curve, so one bad key discards the whole list and keeps the
    // old curve. An empty list is valid and gives a curve with no added keys.
    AnimationCurve curve;
    bool ok = node->is_array();
    for (size_t i = 0; ok && i < node->size(); ++i) {
        const auto& key = (*node)[i];
        ok = key.is_array() && (key.size() == 2 || key.size() == 4);
        for (size_t k = 0; ok && k < key.size(); ++k) {
            ok = JsonFitsFloat(key[k]);
        }
        if (ok) {
            Keyframe frame{key[0].get<float>(), key[1].get<float>()};
            // A [time, value] key keeps the tangents Keyframe starts with; [1, 5, 0, 2] sets in to
            // 0 and out to 2.
            if (key.size() == 4) {
                frame.InTangent = key[2].get<float>();
                frame.OutTangent = key[3].get<float>();
            }
            curve.AddKey(frame);
        }
    }
    if (!ok) {
        Fail(path, "a curve: a list of [time, value] or [time, value, inTangent, outTangent] keys", *node);
        return;
    }
    value = std::move(curve);
}

void JsonFieldReader::RefField(std::string_view name, RefBase& value, const RefTypeInfo& type) {
    std::string path;
    if (const auto* node = Lookup(name, path)) {
        if (node->is_string()) {
            // The field's address is stored, so its owner must not move or be destroyed before the
            // reference is resolved. An empty string is stored too, since it names the root; null
            // leaves the field as it was.
            m_refs.push_back({&value, node->get<std::string>(), &type, m_file + ": " + path});
        } else if (!node->is_null()) {
            Fail(path, "a path to an object in this template, such as \"Body/Mesh\"", *node);
        }
    }
}

void JsonFieldReader::EnumField(std::string_view name, int& value, const EnumNameTable& names) {
    std::string path;
    const auto* node = Lookup(name, path);
    if (!node) {
        return;
    }
    if (node->is_string()) {
        if (auto parsed = names.Parse(node->get<std::string>())) {
            value = *parsed;
            // A number is also accepted if it indexes the name table: with three names, 0 to 2
            // pass and 3 fails.
            return;
        }
    } else if (JsonFitsInt(*node) && node->get<int>() >= 0 && node->get<int>() < names.Count()) {
        value = node->get<int>();
        return;
    }
    Fail(path, "one of " + JoinNames(names), *node);
}

void JsonFieldReader::AssetField(std::string_view name, std::string& resourcePath) {
    std::string path;
    if (const auto* node = Lookup(name, path)) {
        if (node->is_string()) {
            resourcePath = node->get<std::string>();
            // An empty path is a valid way to name no asset, so it is stored but not listed for
            // checking.
            if (!resourcePath.empty()) {
                m_assetRefs.push_back({resourcePath, path});
            }
        } else {
            Fail(path, "a resource path such as \"Vehicles/Rookie\"", *node);
        }
    }
}

// After true the caller must call EndObject, which pops the level pushed here; after false nothing
// was pushed and it must not.
bool JsonFieldReader::BeginObject(std::string_view name) {
    std::string path;
    const auto* node = Lookup(name, path);
    if (!node) {
        return false;
    }
    if (!node->is_object()) {
        Fail(path, "an object", *node);
        return false;
    }
    m_stack.push_back({node, path, {}});
    return true;
}

void JsonFieldReader::EndObject() {
    ReportUnknown(m_stack.back());
    m_stack.pop_back();
}

bool JsonFieldReader::BeginArray(std::string_view name, size_t& count) {
    std::string path;
    const auto* node = Lookup(name, path);
    if (!node) {
        return false;
    }
    if (!node->is_array()) {
        Fail(path, "a list", *node);
        return false;
    }
    // The JSON length replaces the caller's size, so a list of defaults is resized, not appended
    // to. When the field is absent or of the wrong kind, `count` stays unchanged.
    count = node->size();
    m_stack.push_back({node, path, {}});
    return true;
}

void JsonFieldReader::BeginElement(size_t index) {
    // Refers to the JSON node, not to the stack entry, so it stays valid when push_back
    // reallocates the stack.
    const nlohmann::json& array = *m_stack.back().Node;
    m_stack.push_back({&array[index], m_stack.back().Path + "/" + std::to_string(index), {}});
}

// No unknown-field check is needed here: an element that is a record gets its own level from
// BeginObject with an empty name, and EndObject checks that one.
void JsonFieldReader::EndElement() {
    m_stack.pop_back();
}

void JsonFieldReader::EndArray() {
    m_stack.pop_back();
}

} // namespace engine
