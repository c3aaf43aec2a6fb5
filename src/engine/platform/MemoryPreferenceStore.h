#pragma once

#include "engine/platform/PreferenceStore.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Keeps preferences for the life of the object only; for tests and as the fallback when no file can be used.
class MemoryPreferenceStore : public PreferenceStore {
public:
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int fallback) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void SetStrings(std::span<const Entry> entries) override;
    void SetAside(std::string_view key, std::string_view reason) override;
    std::vector<SetAsideEntry> SetAsideEntries() const override { return m_setAside; }

private:
    std::map<std::string, std::string, std::less<>> m_values;
    std::vector<SetAsideEntry> m_setAside;
};

} // namespace engine
