/*
 * Keeps a picture's pixels in memory, tightly packed, with an id and a version by which a device
 * can tell what to upload. Creation fixes the format and id; SetImage replaces size and pixels and
 * then raises the version.
 */
#include "engine/ui/Texture.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine {
namespace {

std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

} // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_format(format), m_id(NextTextureId()) {
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * BytesPerPixel(), 0);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image) {
    auto texture = std::make_shared<Texture>(image.Width, image.Height, TextureFormat::Rgb8);
    texture->SetImage(image);
    return texture;
}

int Texture::BytesPerPixel() const {
    switch (m_format) {
    case TextureFormat::Alpha8:
        return 1;
    case TextureFormat::Rgb8:
        return 3;
    case TextureFormat::Rgba8:
        return 4;
    }
    return 4;
}

void Texture::SetImage(const Image& image) {
    if (m_format != TextureFormat::Rgb8) {
        throw std::logic_error("only an RGB texture takes an RGB picture");
    }
    m_width = image.Width;
    m_height = image.Height;
    m_pixels = image.Rgb;
    // Makes the buffer match the size even if the picture's data is shorter or longer; missing
    // bytes become 0.
    m_pixels.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 3, 0);
    Apply();
}

Image Texture::ToImage() const {
    Image image(m_width, m_height);
    const int bpp = BytesPerPixel();
    for (size_t i = 0, pixels = static_cast<size_t>(m_width) * static_cast<size_t>(m_height); i < pixels;
         ++i) {
        for (int channel = 0; channel < 3; ++channel) {
            // A one-channel texture repeats its byte as grey; with four channels, pixel 1 comes
            // from bytes 4 to 6 and alpha is passed over.
            image.Rgb[i * 3 + channel] = m_pixels[i * bpp + (bpp == 1 ? 0 : channel)];
        }
    }
    return image;
}

} // namespace engine
