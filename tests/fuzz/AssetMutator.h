#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

// One damage done to one file of an assets folder.
struct Mutation {
    std::filesystem::path File; // the damaged file
    std::string Description;    // what was done, for the report
};

// Damages copies of the shipped assets the way disks, editors and careless hands do: values of the
// wrong kind or out of every range, numbers past a double, deep nesting, huge texts, removed and
// duplicated entries, cut and flipped bytes. The same seed and index give the same damage on every
// machine, so a finding can be replayed.
class AssetMutator {
public:
    AssetMutator(std::uint64_t seed, std::uint64_t index);

    // Damages one of the JSON or PNG files under `root`.
    Mutation MutateOneFileIn(const std::filesystem::path& root);

private:
    std::uint64_t Next();
    size_t Pick(size_t count) { return static_cast<size_t>(Next() % count); }

    Mutation MutateJson(const std::filesystem::path& file);
    Mutation MutateBytes(const std::filesystem::path& file);

    std::uint64_t m_state;
};

} // namespace fuzz
