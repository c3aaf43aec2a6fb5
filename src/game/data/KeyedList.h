#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Fills `lookup` with each entry of a catalogue list under its key, in order, as the catalogues'
// Initialize does, and returns one line per entry without a key or with a key listed before it
// ("/Items/3/ItemPrefab: ..."). Filling stops at the first such entry, so the lookup then holds the
// entries before it; the lines go on to cover the whole list, which is what a checker wants.
template <class T, class KeyOf>
std::vector<std::string>
FillKeyedLookup(std::span<const T> entries, std::map<std::string, const T*, std::less<>>& lookup, KeyOf keyOf,
                std::string_view list, std::string_view keyField, std::string_view entryName) {
    std::vector<std::string> problems;
    std::map<std::string, size_t, std::less<>> seen;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& key = std::invoke(keyOf, entries[i]);
        const std::string at =
            "/" + std::string(list) + "/" + std::to_string(i) + "/" + std::string(keyField);
        if (key.empty()) {
            problems.push_back(at + ": " + std::string(entryName) + " " + std::to_string(i) + " has no " +
                               std::string(keyField));
        } else if (auto earlier = seen.find(key); earlier != seen.end()) {
            problems.push_back(at + ": the key \"" + key + "\" is listed twice (first by " +
                               std::string(entryName) + " " + std::to_string(earlier->second) + ")");
        } else {
            seen.emplace(key, i);
            if (problems.empty()) {
                lookup.emplace(key, &entries[i]);
            }
        }
    }
    return problems;
}

} // namespace game
