#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// Alpha8 holds coverage only (glyphs); the others are colour pictures.
enum class TextureFormat { Alpha8, Rgb8, Rgba8 };

// A picture the UI can draw: sprites, glyph pages, a screenshot. Rows run bottom to top like Image.
// Textures live in shared pointers so a device can tell when one is gone and free its copy.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Black and transparent to start with.
    Texture(int width, int height, TextureFormat format);
    static std::shared_ptr<Texture> FromImage(const Image& image);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }
    int BytesPerPixel() const;
    std::span<std::uint8_t> Pixels() { return m_pixels; }
    std::span<const std::uint8_t> Pixels() const { return m_pixels; }

    // Takes the picture's size and pixels (an Rgb8 texture); throws std::logic_error for another format.
    void SetImage(const Image& image);
    // An RGB copy (alpha dropped, coverage as grey).
    Image ToImage() const;

    // Marks the pixels changed, so a device uploads them again before it next draws this texture.
    void Apply() { ++m_version; }
    std::uint64_t Version() const { return m_version; }
    // Unique for the life of the program; devices key their copies by it.
    std::uint64_t Id() const { return m_id; }

private:
    int m_width;
    int m_height;
    TextureFormat m_format;
    std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_version = 1;
    std::uint64_t m_id;
};

} // namespace engine
