/*
 * Holds the assets folder's path and maps resource paths to JSON files below it. The folder is
 * "assets" until Set replaces it, and FindDefault only returns a candidate without storing it.
 */
#include "engine/assets/AssetRoot.h"

namespace engine {
namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root = "assets";
    return root;
}
} // namespace

void AssetRoot::Set(std::filesystem::path folder) {
    Root() = std::move(folder);
}

const std::filesystem::path& AssetRoot::Get() {
    return Root();
}

std::optional<std::filesystem::path> AssetRoot::FileFor(std::string_view resourcePath) {
    std::filesystem::path relative(resourcePath);
    // On Windows a path such as "C:car" is not absolute yet names a drive, hence the separate root
    // name test.
    if (resourcePath.empty() || relative.is_absolute() || relative.has_root_name()) {
        return std::nullopt;
    }
    for (const auto& part : relative) {
        if (part == ".." || part == ".") {
            return std::nullopt;
        }
    }
    // Appending text keeps dots in the name: "Maps/v1.2" becomes "Maps/v1.2.json".
    return Root() / (std::string(resourcePath) + ".json");
}

std::filesystem::path AssetRoot::FindDefault(const std::filesystem::path& programFile) {
    std::error_code ignored;
    std::filesystem::path dir = std::filesystem::weakly_canonical(programFile, ignored).parent_path();
    // Tries the program's own folder and up to two above it.
    for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "assets" / "Scenes", ignored)) {
            return dir / "assets";
        }
    }
#ifdef HEATRUN_SOURCE_ASSETS
    return HEATRUN_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

} // namespace engine
