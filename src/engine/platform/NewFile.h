#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace engine {

// Writes `bytes` to a new file `folder/stem + extension`, creating the folder when missing. A file of
// that name is never overwritten: the next free of "stem_2", "stem_3", ... is used instead. Returns the
// path written. Throws std::runtime_error naming the path and the reason when the folder cannot be
// made or the file cannot be written in full (a partly written file is removed).
std::filesystem::path WriteNewFile(const std::filesystem::path& folder, std::string_view stem,
                                   std::string_view extension, std::span<const std::uint8_t> bytes);

} // namespace engine
