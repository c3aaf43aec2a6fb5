/*
 * Turns typed values into JSON text for the preference store and back. Setters build the text and
 * hand it to Serialize, which queues it while a transaction is open and otherwise stores it at
 * once. Getters take the text from Deserialize, which looks in that queue before the store, and
 * pass it through ReadStored, which parses it and checks its type. The queue is one global shared
 * by nested transactions, so only the outermost creates, stores and clears it.
 */
#include "game/data/Prefs.h"

#include "engine/assets/JsonDocument.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

namespace game {
namespace {

using nlohmann::json;

constexpr size_t kShownPrefix = 40;         // bytes of a bad stored text that the log shows
constexpr float kLargestPlainWhole = 1e15f; // whole floats below this keep all their digits

// Writes held back by the open transaction, in order; empty when none is open.
std::optional<std::vector<engine::PreferenceStore::Entry>> g_pending;
// Set when any transaction closes without Commit, and cleared only when a new outermost one opens;
// one abandoned inner transaction therefore blocks the whole group.
bool g_pendingAbandoned = false;

// Keys whose bad value could not be moved aside; they are not reported again.
std::set<std::string, std::less<>>& ReportedKeys() {
    // The transparent comparison lets a string_view be looked up without building a string.
    static std::set<std::string, std::less<>> keys;
    return keys;
}

// Shortest text that reads back to the same float, with a decimal point on whole values; whole values
// keep their plain digits (100000.0) as a standard JSON writer gives them.
std::string FloatText(std::string_view baseKey, float value) {
    // JSON has no NaN or infinity. The setters build their text before calling Serialize, so this
    // throw leaves both the queue and the store untouched.
    if (!std::isfinite(value)) {
        throw std::invalid_argument("preference \"" + std::string(baseKey) + "\": " + std::to_string(value) +
                                    " has no JSON form");
    }
    char buffer[64];
    // Without the fixed format, to_chars picks the shorter form and would write 100000 as 1e+05.
    const bool plainWhole = value == std::trunc(value) && std::abs(value) < kLargestPlainWhole;
    auto end = plainWhole
                   ? std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed).ptr
                   : std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    std::string text(buffer, end);
    // A bare "100000" becomes "100000.0", while "0.5" and "1e+20" already read as floating-point
    // numbers and stay as they are.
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

std::string StringText(std::string_view baseKey, std::string_view value) {
    try {
        // With its default settings dump throws on invalid UTF-8, so well-formed text is returned
        // here and only bad text reaches the lossy second dump.
        return json(std::string(value)).dump();
    } catch (const json::type_error&) {
        engine::Log::Warning("preference \"{}\": the text is not valid UTF-8; it is stored with each bad "
                             "byte replaced by U+FFFD",
                             baseKey);
        return json(std::string(value)).dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

// A bad stored text as the log shows it: a JSON string of its first bytes, and its size when cut.
std::string ShortPrefix(const std::string& text) {
    const bool cut = text.size() > kShownPrefix;
    // The cut counts bytes and can split a multi-byte character, so the replacing handler is
    // needed to keep dump from throwing. A text of 45 bytes shows its first 40, followed by "...
    // (45 bytes)".
    const std::string shown =
        json(text.substr(0, kShownPrefix)).dump(-1, ' ', false, json::error_handler_t::replace);
    return cut ? shown + "... (" + std::to_string(text.size()) + " bytes)" : shown;
}

// Neither outcome stops the caller from falling back to its default, as a failing SetAside is
// caught here. Only a failure enters the key in ReportedKeys: the bad text may then still be
// stored, and each later read would repeat the warning. After a success the key stays out, so a
// new bad value under it is reported again.
void SetAsideUnreadable(std::string_view baseKey, const std::string& text, std::string_view expected) {
    if (ReportedKeys().contains(baseKey)) {
        return;
    }
    engine::Log::Warning(
        "preference \"{}\" holds {}, which is not {}; it is set aside and the default is used", baseKey,
        ShortPrefix(text), expected);
    try {
        engine::PreferenceStore::Current().SetAside(baseKey, "not " + std::string(expected));
    } catch (const std::exception& e) {
        engine::Log::Error("preference \"{}\" could not be set aside: {}", baseKey, e.what());
        ReportedKeys().emplace(baseKey);
    }
}

// Fields beyond the listed ones are ignored; one that is missing or does not fit a float rejects
// the whole object.
bool HasFloatFields(const json& value, std::initializer_list<const char*> fields) {
    if (!value.is_object()) {
        return false;
    }
    for (const char* field : fields) {
        if (!value.contains(field) || !engine::JsonFitsFloat(value[field])) {
            return false;
        }
    }
    return true;
}

// The JSON value stored under `baseKey` when it is present and `fits`; nothing when absent, and
// nothing, with the value set aside, when it does not read as `expected`.
template <class Fits>
std::optional<json> ReadStored(const std::optional<std::string>& text, std::string_view baseKey,
                               std::string_view expected, Fits fits) {
    if (!text) {
        return std::nullopt;
    }
    // With exceptions turned off, malformed text gives a discarded value instead of a throw. That
    // is tested before `fits`, which therefore only sees parsed JSON.
    json parsed = json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !fits(parsed)) {
        SetAsideUnreadable(baseKey, *text, expected);
        return std::nullopt;
    }
    return parsed;
}

// Builds the object by hand so that each number goes through FloatText; the library holds floats
// as doubles and would write 0.1f with its extra digits. The fields x = 1 and y = 0.5 give
// {"x":1.0,"y":0.5}.
std::string ObjectText(std::string_view baseKey,
                       std::initializer_list<std::pair<const char*, float>> fields) {
    std::string text = "{";
    for (const auto& [name, value] : fields) {
        text += (text.size() > 1 ? "," : "") + json(name).dump() + ":" + FloatText(baseKey, value);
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

// An already open queue marks this transaction as an inner one, which adds its writes to that
// queue and leaves the abandoned flag alone.
Prefs::Transaction::Transaction() : m_outermost(!g_pending) {
    if (m_outermost) {
        g_pending.emplace();
        g_pendingAbandoned = false;
    }
}

Prefs::Transaction::~Transaction() {
    if (!m_closed) {
        g_pendingAbandoned = true;
    }
    if (m_outermost) {
        // Drops whatever is queued. After a successful Commit the entries have already been handed
        // to the store.
        g_pending.reset();
    }
}

void Prefs::Transaction::Commit() {
    // Marked closed before anything can throw, and for an inner transaction this is all Commit
    // does. The queue itself stays open until the outermost destructor, so Commit has to follow
    // the last write of its scope.
    m_closed = true;
    if (!m_outermost) {
        return;
    }
    if (g_pendingAbandoned) {
        throw std::logic_error("preferences: a transaction inside this one was abandoned; nothing is stored");
    }
    engine::PreferenceStore::Current().SetStrings(*g_pending);
}

std::string Prefs::Serialize(std::string_view baseKey, std::string text, std::string_view shown, bool debug) {
    if (g_pending) {
        // Appended even when the key is already queued, so entries keep the order of the writes.
        g_pending->emplace_back(std::string(baseKey), text);
    } else {
        engine::PreferenceStore::Current().SetString(baseKey, text);
    }
    // Logged last, so a write that throws leaves no line claiming the value.
    LogValue(baseKey, shown, debug);
    return text;
}

std::optional<std::string> Prefs::Deserialize(std::string_view baseKey) {
    if (g_pending) {
        // Searched from the newest entry back: after writing 1 and then 2 under one key, a read
        // gives 2.
        for (auto it = g_pending->rbegin(); it != g_pending->rend(); ++it) {
            if (it->first == baseKey) {
                return it->second;
            }
        }
    }
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    // HasKey is asked first so that an absent key comes back as nothing, not as GetString's
    // fallback text.
    return store.HasKey(baseKey) ? std::optional<std::string>(store.GetString(baseKey, "")) : std::nullopt;
}

void Prefs::LogValue(std::string_view baseKey, std::string_view shown, bool debug) {
    if (debug) {
        engine::Log::Info("{} Value: {}", baseKey, shown);
    }
}

std::optional<int> Prefs::ReadMember(std::string_view baseKey, int members) {
    const std::string expected = "a member number from 0 to " + std::to_string(members - 1);
    auto parsed = ReadStored(Deserialize(baseKey), baseKey, expected, [members](const json& value) {
        // The type check comes first because get<int> is only meaningful on a fitting number. With
        // 3 members, 0 to 2 pass, while 3 and -1 are set aside.
        return engine::JsonFitsInt(value) && value.get<int>() >= 0 && value.get<int>() < members;
    });
    return parsed ? std::optional<int>(parsed->get<int>()) : std::nullopt;
}

bool Prefs::HasKey(std::string_view baseKey) {
    // Counts a write still held by an open transaction, and does not check that the text reads as
    // any particular type.
    return Deserialize(baseKey).has_value();
}

void Prefs::SetInt(std::string_view baseKey, int value, bool debug) {
    Serialize(baseKey, std::to_string(value), std::to_string(value), debug);
}

int Prefs::GetInt(std::string_view baseKey, int defaultValue, bool debug) {
    auto parsed = ReadStored(Deserialize(baseKey), baseKey, "a whole number", engine::JsonFitsInt);
    const int value = parsed ? parsed->get<int>() : defaultValue;
    LogValue(baseKey, std::to_string(value), debug);
    return value;
}

void Prefs::SetFloat(std::string_view baseKey, float value, bool debug) {
    // Stored and logged forms differ: 3 is kept as "3.0" and logged as "3".
    Serialize(baseKey, FloatText(baseKey, value), FloatShown(value), debug);
}

float Prefs::GetFloat(std::string_view baseKey, float defaultValue, bool debug) {
    auto parsed = ReadStored(Deserialize(baseKey), baseKey, "a finite number", engine::JsonFitsFloat);
    const float value = parsed ? parsed->get<float>() : defaultValue;
    LogValue(baseKey, FloatShown(value), debug);
    return value;
}

void Prefs::SetBool(std::string_view baseKey, bool value, bool debug) {
    Serialize(baseKey, value ? "true" : "false", value ? "true" : "false", debug);
}

bool Prefs::GetBool(std::string_view baseKey, bool defaultValue, bool debug) {
    auto parsed = ReadStored(Deserialize(baseKey), baseKey, "true or false",
                             [](const json& v) { return v.is_boolean(); });
    const bool value = parsed ? parsed->get<bool>() : defaultValue;
    LogValue(baseKey, value ? "true" : "false", debug);
    return value;
}

void Prefs::SetString(std::string_view baseKey, std::string_view value, bool debug) {
    // The log gets the caller's text, without the JSON quotes and escapes that are stored.
    Serialize(baseKey, StringText(baseKey, value), value, debug);
}

std::string Prefs::GetString(std::string_view baseKey, std::string_view defaultValue, bool debug) {
    auto parsed = ReadStored(Deserialize(baseKey), baseKey, "a text",
                             [](const json& v) { return v.is_string() || v.is_null(); });
    // A stored JSON null reads as an empty text, not as the default; the default is for an absent
    // or unreadable value.
    std::string value = !parsed               ? std::string(defaultValue)
                        : parsed->is_string() ? parsed->get<std::string>()
                                              : std::string();
    LogValue(baseKey, value, debug);
    return value;
}

void Prefs::SetColor(std::string_view baseKey, engine::Color value, bool debug) {
    Serialize(baseKey, ObjectText(baseKey, {{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}}),
              ColorShown(value), debug);
}

engine::Color Prefs::GetColor(std::string_view baseKey, engine::Color defaultValue, bool debug) {
    auto parsed = ReadStored(Deserialize(baseKey), baseKey,
                             "an object with numbers \"r\", \"g\", \"b\", \"a\"", [](const json& v) {
                                 return HasFloatFields(v, {"r", "g", "b", "a"});
                             });
    // HasFloatFields has already confirmed all four names, which matters because operator[] on a
    // non-const object inserts a null for a missing one.
    const engine::Color value = parsed
                                    ? engine::Color{(*parsed)["r"].get<float>(), (*parsed)["g"].get<float>(),
                                                    (*parsed)["b"].get<float>(), (*parsed)["a"].get<float>()}
                                    : defaultValue;
    LogValue(baseKey, ColorShown(value), debug);
    return value;
}

void Prefs::SetVector2(std::string_view baseKey, engine::Vector2 value, bool debug) {
    Serialize(baseKey, ObjectText(baseKey, {{"x", value.x}, {"y", value.y}}), VectorShown(value), debug);
}

engine::Vector2 Prefs::GetVector2(std::string_view baseKey, engine::Vector2 defaultValue, bool debug) {
    // Extra fields pass, so a text written by SetVector3 also reads here, with its z ignored.
    auto parsed =
        ReadStored(Deserialize(baseKey), baseKey, "an object with numbers \"x\", \"y\"", [](const json& v) {
            return HasFloatFields(v, {"x", "y"});
        });
    const engine::Vector2 value =
        parsed ? engine::Vector2{(*parsed)["x"].get<float>(), (*parsed)["y"].get<float>()} : defaultValue;
    LogValue(baseKey, VectorShown(value), debug);
    return value;
}

void Prefs::SetVector3(std::string_view baseKey, engine::Vector3 value, bool debug) {
    Serialize(baseKey, ObjectText(baseKey, {{"x", value.x}, {"y", value.y}, {"z", value.z}}),
              VectorShown(value), debug);
}

engine::Vector3 Prefs::GetVector3(std::string_view baseKey, engine::Vector3 defaultValue, bool debug) {
    // A text written by SetVector2 has no z, so reading it here sets it aside and returns the
    // default.
    auto parsed = ReadStored(Deserialize(baseKey), baseKey, "an object with numbers \"x\", \"y\", \"z\"",
                             [](const json& v) {
                                 return HasFloatFields(v, {"x", "y", "z"});
                             });
    const engine::Vector3 value =
        parsed ? engine::Vector3{(*parsed)["x"].get<float>(), (*parsed)["y"].get<float>(),
                                 (*parsed)["z"].get<float>()}
               : defaultValue;
    LogValue(baseKey, VectorShown(value), debug);
    return value;
}

} // namespace game
