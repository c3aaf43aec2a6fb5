#pragma once

#include "engine/ui/GlyphAtlas.h"

#include <filesystem>
#include <memory>
#include <unordered_map>

namespace engine {

// One glyph at one pixel size. Offsets and sizes in pixels; y up from the baseline.
struct Glyph {
    const Texture* Page = nullptr; // null for a glyph with no ink (a space)
    UiRect Uv;
    Vector2 Offset{0.0f}; // bottom-left of the bitmap from the pen position on the baseline
    Vector2 Size{0.0f};
    float Advance = 0.0f; // pen movement to the next glyph
};

// Pixels, y up from the baseline: the descender is negative.
struct FontMetrics {
    float Ascender = 0.0f;
    float Descender = 0.0f;
    float LineHeight = 0.0f;
};

// A FreeType face whose glyphs are rasterised on first use, per pixel size, into a shared atlas.
class Font {
public:
    // Throws std::runtime_error naming the file when FreeType cannot open it.
    Font(const std::filesystem::path& file, GlyphAtlas& atlas);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& File() const { return m_file; }
    FontMetrics Metrics(int pixelSize);
    // A character the face lacks is drawn as the face's missing-glyph box.
    const Glyph& GetGlyph(char32_t character, int pixelSize);
    // Extra pen movement between the two, in pixels (usually negative or zero).
    float Kerning(char32_t left, char32_t right, int pixelSize);
    bool HasKerning() const;

private:
    struct Face;

    void UseSize(int pixelSize);
    unsigned GlyphIndex(char32_t character);

    std::filesystem::path m_file;
    GlyphAtlas& m_atlas;
    std::unique_ptr<Face> m_face;
    int m_currentSize = 0;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs; // by pixel size and glyph index
    std::unordered_map<char32_t, unsigned> m_indices;
};

} // namespace engine
