#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where resource paths point: the assets folder given on the command line, or the one shipped
// beside the program.
class AssetRoot {
public:
    static void Set(std::filesystem::path folder);
    static const std::filesystem::path& Get();
    // The file a resource path names ("Vehicles/Rookie" -> <root>/Vehicles/Rookie.json);
    // nullopt when the path tries to leave the root or is not a plain relative path.
    static std::optional<std::filesystem::path> FileFor(std::string_view resourcePath);
    // The first assets folder found beside the program, above it, or in the source tree.
    static std::filesystem::path FindDefault(const std::filesystem::path& programFile);
};

} // namespace engine
