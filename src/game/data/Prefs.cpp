#include "game/data/Prefs.h"

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace game {
namespace {

using nlohmann::json;

// Shortest text that reads back to the same float; JSON keeps a decimal point on whole values.
std::string FloatText(std::string_view baseKey, float value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("preference \"" + std::string(baseKey) + "\": " + std::to_string(value) +
                                    " has no JSON form");
    }
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    std::string text(buffer, end);
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

// The value as a person reads it in the log: no trailing ".0".
std::string FloatShown(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof(buffer), value).ptr);
}

std::string StringText(std::string_view value) {
    return json(std::string(value)).dump();
}

[[noreturn]] void Unreadable(std::string_view baseKey, const std::string& text, std::string_view expected) {
    throw std::runtime_error("preference \"" + std::string(baseKey) + "\" holds " + text + ", which is not " +
                             std::string(expected));
}

json Parse(std::string_view baseKey, const std::string& text, std::string_view expected) {
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        Unreadable(baseKey, text, expected);
    }
    return parsed;
}

float ReadFloat(std::string_view baseKey, const std::string& text) {
    json parsed = Parse(baseKey, text, "a number");
    if (!parsed.is_number()) {
        Unreadable(baseKey, text, "a number");
    }
    return parsed.get<float>();
}

json ReadObject(std::string_view baseKey, const std::string& text,
                std::initializer_list<const char*> fields) {
    json parsed = Parse(baseKey, text, "an object");
    for (const char* field : fields) {
        if (!parsed.is_object() || !parsed.contains(field) || !parsed[field].is_number()) {
            Unreadable(baseKey, text, std::string("an object with a number \"") + field + "\"");
        }
    }
    return parsed;
}

std::string ObjectText(std::string_view baseKey,
                       std::initializer_list<std::pair<const char*, float>> fields) {
    std::string text = "{";
    for (const auto& [name, value] : fields) {
        text += (text.size() > 1 ? "," : "") + StringText(name) + ":" + FloatText(baseKey, value);
    }
    return text + "}";
}

std::string ColorShown(engine::Color c) {
    return "RGBA(" + FloatShown(c.r) + ", " + FloatShown(c.g) + ", " + FloatShown(c.b) + ", " +
           FloatShown(c.a) + ")";
}

std::string VectorShown(engine::Vector2 v) {
    return "(" + FloatShown(v.x) + ", " + FloatShown(v.y) + ")";
}

std::string VectorShown(engine::Vector3 v) {
    return "(" + FloatShown(v.x) + ", " + FloatShown(v.y) + ", " + FloatShown(v.z) + ")";
}

} // namespace

std::string Prefs::Serialize(std::string_view baseKey, std::string text, std::string_view shown, bool debug) {
    engine::PreferenceStore::Current().SetString(baseKey, text);
    LogValue(baseKey, shown, debug);
    return text;
}

std::string Prefs::Deserialize(std::string_view baseKey, const std::string& defaultText) {
    return engine::PreferenceStore::Current().GetString(baseKey, defaultText);
}

void Prefs::LogValue(std::string_view baseKey, std::string_view shown, bool debug) {
    if (debug) {
        engine::Log::Info("{} Value: {}", baseKey, shown);
    }
}

int Prefs::ParseInt(std::string_view baseKey, const std::string& text) {
    json parsed = Parse(baseKey, text, "a whole number");
    if (!parsed.is_number_integer() || parsed.get<std::int64_t>() < std::numeric_limits<int>::min() ||
        parsed.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        Unreadable(baseKey, text, "a whole number");
    }
    return parsed.get<int>();
}

bool Prefs::HasKey(std::string_view baseKey) {
    return engine::PreferenceStore::Current().HasKey(baseKey);
}

void Prefs::SetInt(std::string_view baseKey, int value, bool debug) {
    Serialize(baseKey, std::to_string(value), std::to_string(value), debug);
}

int Prefs::GetInt(std::string_view baseKey, int defaultValue, bool debug) {
    int value = ParseInt(baseKey, Deserialize(baseKey, std::to_string(defaultValue)));
    LogValue(baseKey, std::to_string(value), debug);
    return value;
}

void Prefs::SetFloat(std::string_view baseKey, float value, bool debug) {
    Serialize(baseKey, FloatText(baseKey, value), FloatShown(value), debug);
}

float Prefs::GetFloat(std::string_view baseKey, float defaultValue, bool debug) {
    float value = ReadFloat(baseKey, Deserialize(baseKey, FloatText(baseKey, defaultValue)));
    LogValue(baseKey, FloatShown(value), debug);
    return value;
}

void Prefs::SetBool(std::string_view baseKey, bool value, bool debug) {
    Serialize(baseKey, value ? "true" : "false", value ? "true" : "false", debug);
}

bool Prefs::GetBool(std::string_view baseKey, bool defaultValue, bool debug) {
    std::string text = Deserialize(baseKey, defaultValue ? "true" : "false");
    json parsed = Parse(baseKey, text, "true or false");
    if (!parsed.is_boolean()) {
        Unreadable(baseKey, text, "true or false");
    }
    bool value = parsed.get<bool>();
    LogValue(baseKey, value ? "true" : "false", debug);
    return value;
}

void Prefs::SetString(std::string_view baseKey, std::string_view value, bool debug) {
    Serialize(baseKey, StringText(value), value, debug);
}

std::string Prefs::GetString(std::string_view baseKey, std::string_view defaultValue, bool debug) {
    std::string text = Deserialize(baseKey, StringText(defaultValue));
    json parsed = Parse(baseKey, text, "a text");
    if (!parsed.is_string() && !parsed.is_null()) {
        Unreadable(baseKey, text, "a text");
    }
    std::string value = parsed.is_string() ? parsed.get<std::string>() : std::string();
    LogValue(baseKey, value, debug);
    return value;
}

void Prefs::SetColor(std::string_view baseKey, engine::Color value, bool debug) {
    Serialize(baseKey, ObjectText(baseKey, {{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}}),
              ColorShown(value), debug);
}

engine::Color Prefs::GetColor(std::string_view baseKey, engine::Color defaultValue, bool debug) {
    std::string fallback = ObjectText(
        baseKey,
        {{"r", defaultValue.r}, {"g", defaultValue.g}, {"b", defaultValue.b}, {"a", defaultValue.a}});
    json parsed = ReadObject(baseKey, Deserialize(baseKey, fallback), {"r", "g", "b", "a"});
    engine::Color value{parsed["r"].get<float>(), parsed["g"].get<float>(), parsed["b"].get<float>(),
                        parsed["a"].get<float>()};
    LogValue(baseKey, ColorShown(value), debug);
    return value;
}

void Prefs::SetVector2(std::string_view baseKey, engine::Vector2 value, bool debug) {
    Serialize(baseKey, ObjectText(baseKey, {{"x", value.x}, {"y", value.y}}), VectorShown(value), debug);
}

engine::Vector2 Prefs::GetVector2(std::string_view baseKey, engine::Vector2 defaultValue, bool debug) {
    std::string fallback = ObjectText(baseKey, {{"x", defaultValue.x}, {"y", defaultValue.y}});
    json parsed = ReadObject(baseKey, Deserialize(baseKey, fallback), {"x", "y"});
    engine::Vector2 value{parsed["x"].get<float>(), parsed["y"].get<float>()};
    LogValue(baseKey, VectorShown(value), debug);
    return value;
}

void Prefs::SetVector3(std::string_view baseKey, engine::Vector3 value, bool debug) {
    Serialize(baseKey, ObjectText(baseKey, {{"x", value.x}, {"y", value.y}, {"z", value.z}}),
              VectorShown(value), debug);
}

engine::Vector3 Prefs::GetVector3(std::string_view baseKey, engine::Vector3 defaultValue, bool debug) {
    std::string fallback =
        ObjectText(baseKey, {{"x", defaultValue.x}, {"y", defaultValue.y}, {"z", defaultValue.z}});
    json parsed = ReadObject(baseKey, Deserialize(baseKey, fallback), {"x", "y", "z"});
    engine::Vector3 value{parsed["x"].get<float>(), parsed["y"].get<float>(), parsed["z"].get<float>()};
    LogValue(baseKey, VectorShown(value), debug);
    return value;
}

} // namespace game
