#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

std::vector<std::uint8_t> EncodePng(const Image& image);
// Any PNG, reduced to RGB; throws std::runtime_error saying why it could not be read.
Image DecodePng(std::span<const std::uint8_t> bytes);

// Throw std::runtime_error naming the file when it cannot be written or read.
void WritePng(const std::filesystem::path& path, const Image& image);
Image ReadPng(const std::filesystem::path& path);

} // namespace engine
