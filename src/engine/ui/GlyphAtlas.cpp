/*
 * Places glyph bitmaps left to right on shelves, moving up to a new shelf and then to a new page
 * when space runs out. Only the last page is filled, and the shelf fields describe that page
 * alone.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
constexpr int kGap = 1; // texels between glyphs so filtering never picks up a neighbour
} // namespace

void GlyphAtlas::NewPage() {
    m_pages.push_back(std::make_shared<Texture>(kPageSize, kPageSize, TextureFormat::Alpha8));
    m_shelfX = kGap;
    m_shelfY = kGap;
    m_shelfHeight = 0;
}

GlyphAtlas::Slot GlyphAtlas::Add(int width, int height, std::span<const std::uint8_t> rows, int pitch) {
    if (width + 2 * kGap > kPageSize || height + 2 * kGap > kPageSize) {
        throw std::invalid_argument("a glyph of " + std::to_string(width) + "x" + std::to_string(height) +
                                    " pixels does not fit a glyph page");
    }
    if (m_pages.empty()) {
        NewPage();
    }
    // A shelf starting at 1 whose tallest glyph is 20 puts the next one at 22. This wrap comes
    // before the height test, which needs the final shelf position.
    if (m_shelfX + width + kGap > kPageSize) {
        m_shelfX = kGap;
        m_shelfY += m_shelfHeight + kGap;
        m_shelfHeight = 0;
    }
    if (m_shelfY + height + kGap > kPageSize) {
        NewPage();
    }
    Texture& page = *m_pages.back();
    auto pixels = page.Pixels();
    for (int r = 0; r < height; ++r) {
        // Texture rows run bottom to top.
        const int y = m_shelfY + height - 1 - r;
        // Source rows are pitch bytes apart but only width bytes are copied, leaving out any row
        // padding.
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(r) * pitch, width,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * kPageSize + m_shelfX);
    }
    page.Apply();
    const float texel = 1.0f / kPageSize;
    auto f = [](int v) { return static_cast<float>(v); };
    Slot slot{&page, {{f(m_shelfX) * texel, f(m_shelfY) * texel}, {f(width) * texel, f(height) * texel}}};
    m_shelfX += width + kGap;
    m_shelfHeight = std::max(m_shelfHeight, height);
    return slot;
}

} // namespace engine
