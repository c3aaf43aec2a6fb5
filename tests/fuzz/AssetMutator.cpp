/*
 * Picks one JSON or PNG file under a folder, damages it in place and returns a description of the
 * damage. JSON is mostly changed through its parsed tree, at a randomly chosen value; PNG files,
 * and some JSON files, are changed as raw bytes. Each choice draws from one number sequence, so
 * adding, removing or reordering draws changes what a given seed and index replay.
 */
#include "fuzz/AssetMutator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Stands in for text no JSON value can hold (1e999, deep nesting) until the document is written.
constexpr const char* kRawMarker = "\x01raw\x01";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Lists the value itself before its children, so the root's empty pointer comes first: {"a":[1,2]}
// gives the root, /a, /a/0 and /a/1.
void CollectPointers(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    out.push_back(at);
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            CollectPointers(child, at / key, out);
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            CollectPointers(value[i], at / i, out);
        }
    }
}

// A depth of 2 gives [[]].
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

} // namespace

AssetMutator::AssetMutator(std::uint64_t seed, std::uint64_t index)
    : m_state(seed * 0x9e3779b97f4a7c15ull + index * 0xbf58476d1ce4e5b9ull + 1) {}

// splitmix64: the same numbers on every standard library.
std::uint64_t AssetMutator::Next() {
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

Mutation AssetMutator::MutateOneFileIn(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".json" || extension == ".png")) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; without the sort the same draw could pick another
    // file on another machine.
    std::sort(files.begin(), files.end());
    // Needs at least one matching file, as Pick takes a remainder by the count.
    const fs::path& file = files[Pick(files.size())];
    // JSON goes to MutateJson three times in four. For a PNG the && stops early and uses up no
    // draw.
    return file.extension() == ".json" && Pick(4) != 0 ? MutateJson(file) : MutateBytes(file);
}

Mutation AssetMutator::MutateJson(const fs::path& file) {
    // Throws on text that is not valid JSON, so a file already damaged may not be parsed a second
    // time.
    json document = json::parse(ReadText(file));
    std::vector<json::json_pointer> pointers;
    CollectPointers(document, json::json_pointer(), pointers);
    const json::json_pointer at = pointers[Pick(pointers.size())];
    const std::string where = at.to_string().empty() ? "/" : at.to_string();
    std::string raw;
    std::string what;
    // Includes values just past a signed 32-bit integer (2147483648) and at the top of an unsigned
    // 64-bit one, besides wrong kinds and empty containers.
    const json replacements[] = {"x", 2147483648ll, -1,   18446744073709551615ull, 1e300,
                                 0,   nullptr,      true, json::object(),          json::array()};
    switch (Pick(7)) {
    case 0:
        raw = "1e999";
        what = "a number past a double's range";
        break;
    case 1: {
        const json& replacement = replacements[Pick(std::size(replacements))];
        what = "the value " + replacement.dump();
        document[at] = replacement;
        break;
    }
    case 2:
        raw = Nested(20000);
        what = "lists nested 20000 deep";
        break;
    case 3:
        document[at] = std::string(1'000'000, 'x');
        what = "a text of a million characters";
        break;
    case 4:
        // The root has no parent to add to or remove from, so the whole document becomes an empty
        // list.
        if (at.empty()) {
            document = json::array();
        } else if (document[at.parent_pointer()].is_array()) {
            // With [1,2,3] and /0 chosen, the list becomes [1,2,3,1].
            document[at.parent_pointer()].push_back(document[at]);
        } else {
            document[at.parent_pointer()].erase(at.back());
        }
        what = "the entry duplicated at the end of its list, or removed from its object";
        break;
    case 5: {
        const std::string text = document.dump(1);
        // Always below the text's size, so at least the last byte is lost; 0 leaves an empty file.
        const size_t cut = Pick(text.size());
        WriteText(file, text.substr(0, cut));
        return {file, "cut after byte " + std::to_string(cut)};
    }
    default:
        // Both copies are made before the assignment, so 5 becomes [5,5] and the list does not
        // contain itself.
        document[at] = json::array({document[at], document[at]});
        what = "the value wrapped in a list with a copy of itself";
        break;
    }
    if (!raw.empty()) {
        document[at] = kRawMarker;
    }
    std::string text = document.dump(1);
    if (!raw.empty()) {
        // Dumped the same way as the document, so the search matches the escaped control
        // characters and takes the surrounding quotes too; the raw text then stands as a bare
        // value.
        const std::string marker = json(kRawMarker).dump();
        text.replace(text.find(marker), marker.size(), raw);
    }
    WriteText(file, text);
    return {file, what + " at " + where};
}

Mutation AssetMutator::MutateBytes(const fs::path& file) {
    std::string bytes = ReadText(file);
    // Returned before Pick, which cannot choose from zero bytes.
    if (bytes.empty()) {
        return {file, "left empty"};
    }
    const size_t at = Pick(bytes.size());
    if (Pick(2) == 0) {
        WriteText(file, bytes.substr(0, at));
        return {file, "cut after byte " + std::to_string(at)};
    }
    bytes[at] = static_cast<char>(Next() & 0xff);
    WriteText(file, bytes);
    return {file, "byte " + std::to_string(at) + " changed"};
}

} // namespace fuzz
