#pragma once

#include "engine/ui/Texture.h"
#include "engine/ui/UiRect.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// Packs glyph bitmaps into Alpha8 pages, shelf by shelf; a new page starts when one is full.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    struct Slot {
        const Texture* Page = nullptr;
        UiRect Uv; // 0..1 on the page
    };

    // `rows` runs top to bottom as FreeType gives it, `pitch` bytes apart; stored flipped.
    Slot Add(int width, int height, std::span<const std::uint8_t> rows, int pitch);
    size_t PageCount() const { return m_pages.size(); }

private:
    void NewPage();

    std::vector<std::shared_ptr<Texture>> m_pages;
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
};

} // namespace engine
