/*
 * Keeps the values in an ordered map and the ones set aside in a list, both in memory. Lookups
 * hand the string_view straight to find, which the map's transparent comparison allows without
 * building a std::string. An absent key gives the caller's fallback and is not added to the map by
 * the read.
 */
#include "engine/platform/MemoryPreferenceStore.h"

namespace engine {

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto found = m_values.find(key);
    return found == m_values.end() ? std::string(fallback) : found->second;
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto found = m_values.find(key);
    if (found == m_values.end()) {
        m_values.emplace(key, value);
    } else {
        found->second = value;
    }
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

int MemoryPreferenceStore::GetInt(std::string_view key, int fallback) const {
    auto found = m_values.find(key);
    return found == m_values.end() ? fallback : ParseInt(found->second, fallback);
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto found = m_values.find(key);
    if (found != m_values.end()) {
        m_values.erase(found);
    }
}

void MemoryPreferenceStore::DeleteAll() {
    m_values.clear();
}

void MemoryPreferenceStore::SetStrings(std::span<const Entry> entries) {
    for (const auto& [key, value] : entries) {
        SetString(key, value);
    }
}

void MemoryPreferenceStore::SetAside(std::string_view key, std::string_view reason) {
    auto found = m_values.find(key);
    if (found != m_values.end()) {
        // Fill the new entry before erasing: its key and value come from the map node that erase
        // destroys. The value is moved out, so the node must not stay behind.
        m_setAside.push_back({found->first, std::move(found->second), std::string(reason)});
        m_values.erase(found);
    }
}

} // namespace engine
