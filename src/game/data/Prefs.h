#pragma once

#include "engine/core/Enum.h"
#include "engine/math/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Typed access to the platform's preference store. Every value is kept as its JSON text under the
// caller's key, exactly as given; a read returns the default for an absent key. With `debug` on, each
// access logs "<key> Value: <value>".
//
// A stored text that does not read as the asked type (damaged, or written by something else) would
// otherwise fail every later read for ever: it is logged once with the key, the type and a short
// prefix, set aside in the store for inspection, and read as absent, so the default applies. A text
// that is not valid UTF-8 is stored with its bad bytes replaced, and a warning says so: writing never
// fails from the game's side.
class Prefs {
public:
    Prefs() = delete;

    // Writes made while one is open are held back and stored together, in one transaction of the
    // store, by Commit; reads see them meanwhile. When it closes without Commit (an exception passed
    // through it), its writes are dropped and the store is as it was. One opened inside another joins
    // the outer one, which alone writes.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        bool m_outermost = false;
        bool m_closed = false;
    };

    static void SetInt(std::string_view baseKey, int value, bool debug = false);
    static int GetInt(std::string_view baseKey, int defaultValue = 0, bool debug = false);
    static void SetFloat(std::string_view baseKey, float value, bool debug = false);
    static float GetFloat(std::string_view baseKey, float defaultValue = 0.0f, bool debug = false);
    static void SetBool(std::string_view baseKey, bool value, bool debug = false);
    static bool GetBool(std::string_view baseKey, bool defaultValue, bool debug = false);
    static void SetString(std::string_view baseKey, std::string_view value, bool debug = false);
    static std::string GetString(std::string_view baseKey, std::string_view defaultValue, bool debug = false);
    static void SetColor(std::string_view baseKey, engine::Color value, bool debug = false);
    static engine::Color GetColor(std::string_view baseKey, engine::Color defaultValue, bool debug = false);
    static void SetVector2(std::string_view baseKey, engine::Vector2 value, bool debug = false);
    static engine::Vector2 GetVector2(std::string_view baseKey, engine::Vector2 defaultValue,
                                      bool debug = false);
    static void SetVector3(std::string_view baseKey, engine::Vector3 value, bool debug = false);
    static engine::Vector3 GetVector3(std::string_view baseKey, engine::Vector3 defaultValue,
                                      bool debug = false);

    // Enumerations are stored as their member's number and logged by the member's name.
    template <engine::NamedEnum E>
    static void SetObject(std::string_view baseKey, E value, bool debug = false) {
        Serialize(baseKey, std::to_string(static_cast<int>(value)), debug ? engine::EnumName(value) : "",
                  debug);
    }
    template <engine::NamedEnum E>
    static E GetObject(std::string_view baseKey, E defaultValue, bool debug = false) {
        const int members = EnumNames(E{}).Count(); // found beside E
        std::optional<int> number = ReadMember(baseKey, members);
        E value = number ? static_cast<E>(*number) : defaultValue;
        LogValue(baseKey, debug ? engine::EnumName(value) : "", debug);
        return value;
    }

    static bool HasKey(std::string_view baseKey);

private:
    // The only two places that touch the platform store's values besides HasKey and setting aside.
    static std::string Serialize(std::string_view baseKey, std::string text, std::string_view shown,
                                 bool debug);
    static std::optional<std::string> Deserialize(std::string_view baseKey);

    static void LogValue(std::string_view baseKey, std::string_view shown, bool debug);
    // The stored member number, from 0 to `members` - 1; nothing when absent or unreadable.
    static std::optional<int> ReadMember(std::string_view baseKey, int members);
};

} // namespace game
