#pragma once

#include <charconv>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Named text values that outlive a run (settings, progress, purchases). Keys and values are arbitrary
// UTF-8, including empty strings.
class PreferenceStore {
public:
    using Entry = std::pair<std::string, std::string>;
    // A value taken out of the store because it could not be read, kept for whoever looks into it.
    struct SetAsideEntry {
        std::string Key;
        std::string Value;
        std::string Reason;
    };

    virtual ~PreferenceStore() = default;

    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // The stored text read as a whole decimal integer; missing keys and any other text give the fallback.
    virtual int GetInt(std::string_view key, int fallback) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Stores every entry or, when that fails, none of them: a pair of values that only make sense
    // together (one vehicle unselected, another selected) is never half written.
    virtual void SetStrings(std::span<const Entry> entries) = 0;
    // Moves the value under `key` out of the store, into the entries set aside with `reason`; the key
    // then reads as absent. Nothing happens when the key is absent.
    virtual void SetAside(std::string_view key, std::string_view reason) = 0;
    virtual std::vector<SetAsideEntry> SetAsideEntries() const = 0;

    // The store the game reads and writes; installed once at boot. Throws std::logic_error when none is.
    static PreferenceStore& Current() {
        if (s_current == nullptr) {
            throw std::logic_error("no preference store installed");
        }
        return *s_current;
    }
    // Does not take ownership; pass nullptr before the installed store is destroyed.
    static void SetCurrent(PreferenceStore* store) { s_current = store; }

protected:
    // Rejects signs other than a leading '-', spaces, fractions, trailing text and values outside int.
    static int ParseInt(std::string_view text, int fallback) {
        int value = 0;
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc() || stop != end) {
            return fallback;
        }
        return value;
    }

private:
    static inline PreferenceStore* s_current = nullptr;
};

} // namespace engine
