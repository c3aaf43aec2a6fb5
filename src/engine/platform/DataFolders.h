#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Where the game keeps its files: the override when given, else $XDG_DATA_HOME/heatrun, else
// $HOME/.local/share/heatrun. Created when missing; throws std::runtime_error naming the folder when it
// cannot be, or when neither variable gives an absolute home.
std::filesystem::path DataFolder(std::optional<std::filesystem::path> overrideDir);

// Where the game's throwaway files go (a picture made to be shared): the data override plus "cache"
// when given, else $XDG_CACHE_HOME/heatrun, else $HOME/.cache/heatrun. Not created here; throws
// std::runtime_error when neither variable gives an absolute home.
std::filesystem::path CacheFolder(std::optional<std::filesystem::path> dataOverrideDir = std::nullopt);

// Where saved and shared screenshots go: the user's pictures folder from $XDG_CONFIG_HOME/user-dirs.dirs
// (default $HOME/.config/user-dirs.dirs) plus "Heat Run", or the data folder plus "Pictures" when it names
// none. Not created here.
std::filesystem::path PicturesFolder(std::optional<std::filesystem::path> dataOverrideDir = std::nullopt);

// The XDG_PICTURES_DIR entry of a user-dirs.dirs text. The file is read as text, never run: only a
// leading $HOME is expanded and everything else is kept literally. A value of $HOME alone means the
// folder is turned off, so it gives nothing, as do values that are neither "$HOME/..." nor absolute.
std::optional<std::filesystem::path> ParsePicturesDir(std::string_view userDirs,
                                                      const std::filesystem::path& home);

} // namespace engine
