/*
 * Works out where data, cache and pictures go from an override, the XDG variables and HOME. Data
 * and cache share UserFolder, which tries the specific variable before home. Pictures come from
 * the user-dirs.dirs text, which is split into lines, unquoted, resolved against home and
 * unescaped in that order; when that gives nothing, the data folder is used. Only DataFolder
 * creates anything on disk.
 */
#include "engine/platform/DataFolders.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view PicturesKey = "XDG_PICTURES_DIR";
constexpr std::string_view HomeVariable = "$HOME";

// Folder variables that are unset, empty or relative are ignored, as the XDG base directory rules say.
std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0' || !fs::path(value).is_absolute()) {
        return std::nullopt;
    }
    return fs::path(value);
}

// The base-directory variable's folder plus "heatrun", else the one under home.
fs::path UserFolder(const char* variable, const fs::path& underHome, std::string_view what) {
    // A variable that is set but relative counts as unset here, so the lookup moves on to HOME
    // rather than failing.
    if (auto base = AbsoluteFromEnvironment(variable)) {
        return *base / "heatrun";
    }
    if (auto home = AbsoluteFromEnvironment("HOME")) {
        return *home / underHome / "heatrun";
    }
    throw std::runtime_error(
        fmt::format("{} folder: neither {} nor HOME names an absolute folder", what, variable));
}

std::string_view TrimLeft(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The raw text between the quotes of `"..."` (escapes still in it); nothing when unterminated.
std::optional<std::string_view> QuotedBody(std::string_view quoted) {
    if (!quoted.starts_with('"')) {
        return std::nullopt;
    }
    for (size_t at = 1; at < quoted.size(); ++at) {
        if (quoted[at] == '"') {
            return quoted.substr(1, at - 1);
        }
        // Steps over the escaped character, so an escaped quote doesn't end the value: "a\"b"
        // yields a\"b. A backslash as the last character runs past the end and counts as
        // unterminated.
        if (quoted[at] == '\\') {
            ++at;
        }
    }
    return std::nullopt;
}

std::string Unescape(std::string_view text) {
    std::string plain;
    for (size_t at = 0; at < text.size(); ++at) {
        // The backslash is dropped and the character after it kept as it is. A lone backslash at
        // the very end has nothing to escape and stays.
        if (text[at] == '\\' && at + 1 < text.size()) {
            ++at;
        }
        plain += text[at];
    }
    return plain;
}

// The quoted value of a `XDG_PICTURES_DIR = "..."` line, if the line is one.
std::optional<std::string_view> PicturesValue(std::string_view line) {
    line = TrimLeft(line);
    if (!line.starts_with(PicturesKey)) {
        return std::nullopt;
    }
    // After the key only blanks may come before '=', so a longer name such as XDG_PICTURES_DIR_OLD
    // isn't taken for this entry.
    line = TrimLeft(line.substr(PicturesKey.size()));
    if (!line.starts_with('=')) {
        return std::nullopt;
    }
    return QuotedBody(TrimLeft(line.substr(1)));
}

// Only a leading, unescaped $HOME is a variable; an escaped one (\$HOME) is a folder of that name.
std::optional<fs::path> ResolvePictures(std::string_view raw, const fs::path& home) {
    // The name must end or be followed by '/', so "$HOMEWORK/x" isn't read as home. This looks at
    // the raw text, because after Unescape an escaped dollar sign would look the same as a real
    // one.
    const bool fromHome = raw.starts_with(HomeVariable) &&
                          (raw.size() == HomeVariable.size() || raw[HomeVariable.size()] == '/');
    if (!fromHome) {
        return raw.starts_with('/') ? std::optional<fs::path>(Unescape(raw)) : std::nullopt;
    }
    const std::string_view rest = raw.substr(HomeVariable.size());
    // Leading slashes have to go: joining a path with an absolute one discards the left side, so
    // "$HOME//Pics" would otherwise become "/Pics" instead of a folder under home.
    const size_t relative = rest.find_first_not_of('/');
    if (home.empty() || relative == std::string_view::npos) {
        return std::nullopt;
    }
    return home / Unescape(rest.substr(relative));
}

// Nothing means the file couldn't be opened; an empty file gives an empty string.
std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

} // namespace

fs::path DataFolder(std::optional<fs::path> overrideDir) {
    fs::path folder =
        overrideDir ? *overrideDir : UserFolder("XDG_DATA_HOME", fs::path(".local") / "share", "data");
    std::error_code error;
    // An existing folder is not an error here. The is_directory test after it makes sure that what
    // stands at the path really is a folder before it is returned.
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        throw std::runtime_error(
            fmt::format("data folder \"{}\" could not be created ({})", folder.string(),
                        error ? error.message() : "something else of that name is there"));
    }
    return folder;
}

fs::path CacheFolder(std::optional<fs::path> dataOverrideDir) {
    return dataOverrideDir ? *dataOverrideDir / "cache" : UserFolder("XDG_CACHE_HOME", ".cache", "cache");
}

fs::path PicturesFolder(std::optional<fs::path> dataOverrideDir) {
    const std::optional<fs::path> home = AbsoluteFromEnvironment("HOME");
    std::optional<fs::path> config = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    if (!config && home) {
        config = *home / ".config";
    }
    if (config) {
        if (auto text = ReadText(*config / "user-dirs.dirs")) {
            // Without a usable HOME an empty path is passed on. Entries that start with $HOME then
            // give nothing, while absolute ones still work.
            if (auto pictures = ParsePicturesDir(*text, home.value_or(fs::path()))) {
                return *pictures / "Heat Run";
            }
        }
    }
    // Going through DataFolder means this fallback creates the data folder, though not "Pictures"
    // inside it, and can throw as DataFolder does.
    return DataFolder(std::move(dataOverrideDir)) / "Pictures";
}

std::optional<fs::path> ParsePicturesDir(std::string_view userDirs, const fs::path& home) {
    std::optional<fs::path> result;
    size_t start = 0;
    // With <= a last line without a newline is still read: end is then the text's size, and start
    // moves one past it, which stops the loop.
    while (start <= userDirs.size()) {
        const size_t end = std::min(userDirs.find('\n', start), userDirs.size());
        // The last entry wins, as in a shell script.
        if (auto value = PicturesValue(userDirs.substr(start, end - start))) {
            // A later entry replaces an earlier one even when it resolves to nothing, so a final
            // "$HOME" switches off a folder named above it. A malformed line never gets here and
            // leaves the result alone.
            result = ResolvePictures(*value, home);
        }
        start = end + 1;
    }
    return result;
}

} // namespace engine
