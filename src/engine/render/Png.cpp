/*
 * Converts between RGB images and PNG bytes through stb, in memory or by way of a file. The file
 * functions wrap the memory ones, and both directions set stb's row flipping first, so images keep
 * their bottom row first while the PNG stores its top row first.
 */
#include "engine/render/Png.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

// The flags are process-wide in stb; set them once, to the bottom-up row order images use.
void UseBottomUpRows() {
    static std::once_flag once;
    std::call_once(once, [] { stbi_flip_vertically_on_write(1); });
    // This setting belongs to the calling thread, so it is made on every call instead of under the
    // once flag.
    stbi_set_flip_vertically_on_load_thread(1);
}

// stb may hand over the output in several pieces, so each one is appended.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
    // stb trusts the dimensions it is given, so a pixel buffer shorter than width * height * 3
    // would be read past its end.
    if (image.Empty() || image.Rgb.size() != static_cast<size_t>(image.Width) * image.Height * 3) {
        throw std::invalid_argument("cannot encode an empty or inconsistent image as PNG");
    }
    UseBottomUpRows();
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(AppendBytes, &png, image.Width, image.Height, 3, image.Rgb.data(),
                                image.Width * 3)) {
        throw std::runtime_error("PNG encoding failed");
    }
    return png;
}

Image DecodePng(std::span<const std::uint8_t> bytes) {
    UseBottomUpRows();
    int width = 0;
    int height = 0;
    int channels = 0;
    // The owner frees stb's buffer even if copying the pixels throws. Asking for 3 channels fixes
    // the layout whatever the file holds; channels only receives the file's own count.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 3),
        stbi_image_free);
    if (!pixels) {
        throw std::runtime_error(std::string("not a readable PNG: ") + stbi_failure_reason());
    }
    Image image;
    image.Width = width;
    image.Height = height;
    image.Rgb.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 3);
    return image;
}

void WritePng(const std::filesystem::path& path, const Image& image) {
    // Encoding comes before opening, so an image that cannot be encoded leaves an existing file
    // untouched.
    const std::vector<std::uint8_t> png = EncodePng(image);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open or write leaves the stream in a failed state, so this one check catches those
    // as well as a failed flush.
    if (!file.flush()) {
        throw std::runtime_error("cannot write the PNG file " + path.string());
    }
}

Image ReadPng(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open the PNG file " + path.string());
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    try {
        return DecodePng(bytes);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

} // namespace engine
