/*
 * Turns UTF-8 text into positioned glyphs for one font, size and box. Build decodes to code
 * points, BreakParagraph splits each newline-separated paragraph into ranges in m_breaks, and
 * Place turns those ranges into lines and glyphs. Work inside uses code point indices; m_offsets
 * maps them back to byte offsets for the results. The placed glyphs hold pointers to what the font
 * returned, so they are usable only while those glyphs stay where they are.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kFitSlack = 0.01f; // pixels; a line exactly as wide as the box still fits
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kEllipsis = 0x2026;

// TextAnchor runs row by row, three to a row: MiddleRight is 5, so its column is 5 % 3 = 2 and its
// row 5 / 3 = 1.
int Column(TextAnchor anchor) {
    return static_cast<int>(anchor) % 3;
}
int Row(TextAnchor anchor) {
    return static_cast<int>(anchor) / 3;
}

} // namespace

// The lead byte gives the length and each following byte adds six bits: C3 A9 becomes (3 << 6) |
// 0x29 = 0xE9. A bad or cut-off sequence yields one replacement and skips one byte, so C3 41 reads
// as U+FFFD and then 'A'.
void TextLayout::DecodeUtf8(std::string_view text, std::vector<char32_t>& codes,
                            std::vector<size_t>& offsets) {
    codes.clear();
    offsets.clear();
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? (lead & 0x1F)
                        : length == 3 ? (lead & 0x0F)
                                      : (lead & 0x07);
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        codes.push_back(valid ? code : kReplacement);
        offsets.push_back(i);
        i += valid ? static_cast<size_t>(length) : 1;
    }
}

float TextLayout::Advance(size_t index, size_t lineBegin) const {
    float advance = m_font->GetGlyph(m_codes[index], m_pixelSize).Advance;
    // The first character of a line has no neighbour on that line to kern against.
    if (index > lineBegin) {
        advance += m_font->Kerning(m_codes[index - 1], m_codes[index], m_pixelSize);
    }
    return advance;
}

float TextLayout::Width(size_t begin, size_t end) const {
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        width += Advance(i, begin);
    }
    return width;
}

void TextLayout::BreakParagraph(size_t begin, size_t end, float maxWidth, bool wrap) {
    size_t lineBegin = begin;
    while (true) {
        float pen = 0.0f;
        size_t lastSpace = end;
        size_t i = lineBegin;
        for (; i < end; ++i) {
            const float advance = Advance(i, lineBegin);
            // i > lineBegin puts at least one character on each line, so the loop advances even in
            // a box narrower than a glyph. Spaces never force a break; they may hang past the
            // edge.
            if (wrap && m_codes[i] != U' ' && i > lineBegin && pen + advance > maxWidth + kFitSlack) {
                break;
            }
            if (m_codes[i] == U' ' && i > lineBegin) {
                lastSpace = i;
            }
            pen += advance;
        }
        if (i == end) {
            m_breaks.push_back({lineBegin, end});
            return;
        }
        // Break after the last word that fits; a word longer than the line breaks where it overflows.
        const bool atSpace = lastSpace != end;
        // At 10 pixels a character without kerning, "aa bb cc" in 50 pixels overflows at index 6;
        // the last space is at 5, so the line is [0, 5) and the next starts at 6.
        m_breaks.push_back({lineBegin, atSpace ? lastSpace : i});
        lineBegin = atSpace ? lastSpace + 1 : i;
        while (lineBegin < end && m_codes[lineBegin] == U' ') {
            ++lineBegin;
        }
        if (lineBegin == end) {
            return;
        }
    }
}

void TextLayout::Build(std::string_view text, Font& font, const TextSettings& settings, Vector2 boxPixels) {
    m_font = &font;
    m_pixelSize = std::max(1, settings.PixelSize);
    DecodeUtf8(text, m_codes, m_offsets);
    // One extra entry lets m_offsets[end] be read when a line ends with the text.
    m_offsets.push_back(text.size());
    m_breaks.clear();
    m_unwrappedWidth = 0.0f;
    // The <= gives a text ending in a newline its last empty line: "a\n" makes two lines.
    for (size_t begin = 0; begin <= m_codes.size();) {
        size_t end = begin;
        while (end < m_codes.size() && m_codes[end] != U'\n') {
            ++end;
        }
        BreakParagraph(begin, end, boxPixels.x, settings.Wrap);
        size_t trimmed = end;
        while (trimmed > begin && m_codes[trimmed - 1] == U' ') {
            --trimmed;
        }
        m_unwrappedWidth = std::max(m_unwrappedWidth, Width(begin, trimmed));
        begin = end + 1;
    }
    // The loop above has added one empty line for empty text; it is removed so that the height is
    // 0.
    if (m_codes.empty()) {
        m_breaks.clear();
    }
    Place(settings, boxPixels, font.Metrics(m_pixelSize));
}

size_t TextLayout::CutFor(size_t begin, size_t end, float room) const {
    // When room is negative the range shrinks to nothing and the ellipsis stands alone.
    while (end > begin && Width(begin, end) > room + kFitSlack) {
        --end;
    }
    while (end > begin && m_codes[end - 1] == U' ') {
        --end;
    }
    return end;
}

void TextLayout::Place(const TextSettings& settings, Vector2 box, const FontMetrics& metrics) {
    m_lines.clear();
    m_glyphs.clear();
    m_ellipsised = false;
    const float ellipsisWidth = m_font->GetGlyph(kEllipsis, m_pixelSize).Advance;
    const float lineHeight = std::round(metrics.LineHeight * settings.LineSpacing);
    auto blockHeight = [&](size_t lines) {
        return lines == 0 ? 0.0f
                          : metrics.Ascender - metrics.Descender + static_cast<float>(lines - 1) * lineHeight;
    };
    size_t visible = m_breaks.size();
    // With ascender 30, descender -8 and line height 40, three lines need 38 + 2 * 40 = 118
    // pixels, so a box of 100 shows two, which take 78.
    while (settings.Truncate && visible > 0 && blockHeight(visible) > box.y + kFitSlack) {
        --visible;
    }
    const float spare = box.y - blockHeight(visible);
    const float top = Row(settings.Alignment) == 0   ? 0.0f
                      : Row(settings.Alignment) == 1 ? std::floor(spare * 0.5f)
                                                     : spare;
    m_extent = {0.0f, blockHeight(m_breaks.size())};
    for (size_t line = 0; line < m_breaks.size(); ++line) {
        size_t end = m_breaks[line].End;
        while (end > m_breaks[line].Begin && m_codes[end - 1] == U' ') {
            --end;
        }
        const size_t begin = m_breaks[line].Begin;
        float width = Width(begin, end);
        m_extent.x = std::max(m_extent.x, width);
        // Hidden lines are still measured, because the extent covers them; they just get no
        // glyphs.
        if (line >= visible) {
            continue;
        }
        const bool tooWide = width > box.x + kFitSlack;
        const bool lastBeforeHidden = line + 1 == visible && visible < m_breaks.size();
        const bool cut = settings.Ellipsis && (tooWide || lastBeforeHidden);
        if (cut) {
            end = CutFor(begin, end, box.x - ellipsisWidth);
            width = Width(begin, end) + ellipsisWidth;
            m_ellipsised = true;
        }
        const int column = Column(settings.Alignment);
        const float left = column == 0 ? 0.0f : std::round((box.x - width) * (column == 1 ? 0.5f : 1.0f));
        // Heights run up from the box's bottom. In that box of 100, centred, top is 11 and the
        // second baseline is 100 - 11 - 30 - 40 = 19.
        const float baseline =
            std::round(box.y - top - metrics.Ascender - static_cast<float>(line) * lineHeight);
        m_lines.push_back({m_offsets[begin], m_offsets[end], width, left, baseline});
        float pen = left;
        for (size_t i = begin; i < end; ++i) {
            pen += i > begin ? m_font->Kerning(m_codes[i - 1], m_codes[i], m_pixelSize) : 0.0f;
            const Glyph& glyph = m_font->GetGlyph(m_codes[i], m_pixelSize);
            m_glyphs.push_back({&glyph, {pen, baseline}, m_offsets[i]});
            pen += glyph.Advance;
        }
        if (cut) {
            m_glyphs.push_back({&m_font->GetGlyph(kEllipsis, m_pixelSize), {pen, baseline}, m_offsets[end]});
        }
    }
}

} // namespace engine
