/*
 * Turns characters into glyph bitmaps and metrics through one FreeType face. A lookup goes from
 * character to glyph index, then to a cached glyph for that index and pixel size; a miss renders
 * the glyph and copies its bitmap into the shared atlas. The face holds one current size, so code
 * that reads sized data must call UseSize first.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// FreeType gives these distances in 64ths of a pixel: 96 becomes 1.5.
float FromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

// The size fills the high 32 bits and the index the low 32, so different pairs cannot collide.
std::uint64_t GlyphKey(int pixelSize, unsigned index) {
    return (static_cast<std::uint64_t>(pixelSize) << 32) | index;
}

} // namespace

struct Font::Face {
    FT_Library Library = nullptr;
    FT_Face Handle = nullptr;

    // The face goes first because closing the library also frees the faces it still owns. The null
    // checks cover a constructor that threw halfway: m_face is already built by then, so this
    // still runs.
    ~Face() {
        if (Handle) {
            FT_Done_Face(Handle);
        }
        if (Library) {
            FT_Done_FreeType(Library);
        }
    }
};

Font::Font(const std::filesystem::path& file, GlyphAtlas& atlas)
    : m_file(file), m_atlas(atlas), m_face(std::make_unique<Face>()) {
    if (FT_Init_FreeType(&m_face->Library) != 0) {
        throw std::runtime_error("FreeType does not start");
    }
    if (FT_New_Face(m_face->Library, file.string().c_str(), 0, &m_face->Handle) != 0) {
        throw std::runtime_error("FreeType cannot open the font " + file.string());
    }
}

Font::~Font() = default;

void Font::UseSize(int pixelSize) {
    if (pixelSize != m_currentSize) {
        FT_Set_Pixel_Sizes(m_face->Handle, 0, static_cast<FT_UInt>(std::max(1, pixelSize)));
        m_currentSize = pixelSize;
    }
}

unsigned Font::GlyphIndex(char32_t character) {
    auto it = m_indices.find(character);
    if (it == m_indices.end()) {
        it = m_indices.emplace(character, FT_Get_Char_Index(m_face->Handle, character)).first;
    }
    return it->second;
}

FontMetrics Font::Metrics(int pixelSize) {
    UseSize(pixelSize);
    const FT_Size_Metrics& metrics = m_face->Handle->size->metrics;
    return {FromFixed(metrics.ascender), FromFixed(metrics.descender), FromFixed(metrics.height)};
}

const Glyph& Font::GetGlyph(char32_t character, int pixelSize) {
    // Caching by index rather than character lets characters that share a glyph, including those
    // the face lacks (index 0), share one bitmap.
    const unsigned index = GlyphIndex(character);
    const std::uint64_t key = GlyphKey(pixelSize, index);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) {
        return it->second;
    }
    UseSize(pixelSize);
    Glyph glyph;
    // Light hinting keeps the shapes true while snapping heights to the pixel grid.
    if (FT_Load_Glyph(m_face->Handle, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_GlyphSlot slot = m_face->Handle->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.Advance = FromFixed(slot->advance.x);
        const int width = static_cast<int>(bitmap.width);
        const int height = static_cast<int>(bitmap.rows);
        if (width > 0 && height > 0 && bitmap.pitch > 0) {
            const size_t bytes = static_cast<size_t>(bitmap.pitch) * static_cast<size_t>(height);
            GlyphAtlas::Slot placed = m_atlas.Add(width, height, {bitmap.buffer, bytes}, bitmap.pitch);
            glyph.Page = placed.Page;
            glyph.Uv = placed.Uv;
            // bitmap_top measures from the baseline up to the top row, so subtracting the height
            // gives the bottom edge: a top of 10 and a height of 12 give -2, two pixels below the
            // baseline.
            glyph.Offset = {static_cast<float>(slot->bitmap_left),
                            static_cast<float>(slot->bitmap_top - height)};
            glyph.Size = {static_cast<float>(width), static_cast<float>(height)};
        }
    }
    // A glyph that failed to load is stored too, with no page and no advance, so it is not tried
    // again. References into an unordered_map survive later insertions.
    return m_glyphs.emplace(key, glyph).first->second;
}

bool Font::HasKerning() const {
    return FT_HAS_KERNING(m_face->Handle);
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!HasKerning()) {
        return 0.0f;
    }
    UseSize(pixelSize);
    FT_Vector delta{0, 0};
    FT_Get_Kerning(m_face->Handle, GlyphIndex(left), GlyphIndex(right), FT_KERNING_DEFAULT, &delta);
    return FromFixed(delta.x);
}

} // namespace engine
