#pragma once

#include "engine/core/Enum.h"
#include "engine/ui/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight)

struct TextSettings {
    int PixelSize = 32;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;      // break lines at spaces (or inside a word too long for a line) to fit the width
    bool Truncate = false; // drop the lines that do not fit the height
    float LineSpacing = 1.0f;
    bool Ellipsis =
        false; // a line cut short (too wide unwrapped, or the last before truncated ones) ends in "…"

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

struct TextLine {
    size_t Begin = 0; // byte offsets into the text, trailing spaces left out
    size_t End = 0;
    float Width = 0.0f;    // pixels
    float Left = 0.0f;     // pixels from the box's left edge
    float Baseline = 0.0f; // pixels up from the box's bottom edge
};

struct PlacedGlyph {
    const Glyph* Shape = nullptr;
    Vector2 Pen{0.0f}; // the glyph's pen position on its baseline, pixels from the box's bottom-left
    size_t Offset = 0; // byte offset of its character in the text; an ellipsis takes the cut's offset
};

// UTF-8 text broken into lines and placed in a box, in the pixels of the size it is drawn at.
// Glyph positions fall on whole pixels.
class TextLayout {
public:
    void Build(std::string_view text, Font& font, const TextSettings& settings, Vector2 boxPixels);

    const std::vector<TextLine>& Lines() const { return m_lines; }
    const std::vector<PlacedGlyph>& Glyphs() const { return m_glyphs; }
    // The widest line and the height of every line, before truncation.
    Vector2 Extent() const { return m_extent; }
    // The widest paragraph laid out on one line.
    float UnwrappedWidth() const { return m_unwrappedWidth; }
    // Whether some line was cut short for an ellipsis.
    bool Ellipsised() const { return m_ellipsised; }

    // Code points with the byte offset each starts at; bad bytes read as U+FFFD.
    static void DecodeUtf8(std::string_view text, std::vector<char32_t>& codes, std::vector<size_t>& offsets);

private:
    struct Break {
        size_t Begin; // code point indices
        size_t End;
    };

    float Advance(size_t index, size_t lineBegin) const;
    float Width(size_t begin, size_t end) const;
    void BreakParagraph(size_t begin, size_t end, float maxWidth, bool wrap);
    void Place(const TextSettings& settings, Vector2 box, const FontMetrics& metrics);
    // Where a line of these code points must end to leave room for an ellipsis in `room` pixels.
    size_t CutFor(size_t begin, size_t end, float room) const;

    Font* m_font = nullptr;
    int m_pixelSize = 0;
    std::vector<char32_t> m_codes;
    std::vector<size_t> m_offsets;
    std::vector<Break> m_breaks;
    std::vector<TextLine> m_lines;
    std::vector<PlacedGlyph> m_glyphs;
    Vector2 m_extent{0.0f};
    float m_unwrappedWidth = 0.0f;
    bool m_ellipsised = false;
};

} // namespace engine
