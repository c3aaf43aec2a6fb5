/*
 * Turns a string into glyph quads for a UiMesh. Populate and the measuring methods all go through
 * Refresh, which parses the content, builds m_layout in screen pixels and reuses it while the key
 * and content are unchanged. Results go back to canvas units by dividing by the canvas scale.
 * AddGlyphs reads m_layout and m_rich as the last Refresh left them, so Refresh has to succeed
 * first.
 */
#include "engine/ui/Text.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Outline copies: the eight directions around the glyph.
constexpr Vector2 kOutlineDirections[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                          {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// True when the text is drawn unrotated and at the canvas scale, within a small tolerance. Under
// rotation or extra scaling, layout pixels no longer match screen pixels, so Populate skips the
// snapping.
bool AxisAligned(const UiPlacement& placement) {
    const glm::mat3& m = placement.ToScreen;
    return std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f &&
           std::abs(m[0][0] - placement.CanvasScale) < 1e-3f &&
           std::abs(m[1][1] - placement.CanvasScale) < 1e-3f;
}

} // namespace

void Text::Describe(FieldVisitor& v) {
    Graphic::Describe(v);
    v.Field("Content", Content);
    v.Field("FontSize", FontSize);
    v.Field("Style", Style);
    v.Field("Alignment", Alignment);
    v.Field("Wrap", Wrap);
    v.Field("Truncate", Truncate);
    v.Field("Ellipsis", Ellipsis);
    v.Field("BestFit", BestFit);
    v.Field("MinFontSize", MinFontSize);
    v.Field("RichText", RichText);
    v.Field("LineSpacing", LineSpacing);
    v.Field("Effect", Effect);
    v.Field("EffectColor", EffectColor);
    v.Field("EffectDistance", EffectDistance);
}

const UiPlacement& Text::CurrentPlacement() const {
    const auto* rect = GetComponent<RectTransform>();
    return rect ? rect->Placement() : m_lastPlacement;
}

TextSettings Text::SettingsAt(int fontSize, float canvasScale) const {
    // Filled by position, so the order must follow the fields of TextSettings. The size is rounded
    // to whole pixels: 15 at scale 1.5 is 22.5 and becomes 23.
    return {static_cast<int>(std::lround(static_cast<float>(fontSize) * canvasScale)),
            Alignment,
            Wrap,
            Truncate,
            LineSpacing,
            Ellipsis};
}

// Everything shows: no line is wider than the box, none is left out, none is cut for an ellipsis.
bool Text::Fits(const TextLayout& layout, Vector2 box) const {
    constexpr float kSlack = 0.01f;
    const float width = Wrap ? layout.Extent().x : layout.UnwrappedWidth();
    // Extent counts truncated lines as well, so dropping lines does not make a size pass as
    // fitting.
    return width <= box.x + kSlack && layout.Extent().y <= box.y + kSlack && !layout.Ellipsised();
}

const TextLayout* Text::Refresh(const UiPlacement& placement) {
    Font* font = GetWorld().Service<FontLibrary>().Get(Style);
    if (!font) {
        return nullptr;
    }
    const float scale = placement.CanvasScale;
    const TextSettings settings = SettingsAt(FontSize, scale);
    const Vector2 box = placement.Rect.Size * scale;
    const LayoutKey key{settings, BestFit, MinFontSize, RichText, box, font};
    // m_built keeps a default key from matching before the first build.
    if (m_built && m_key == key && m_builtContent == Content) {
        return &m_layout;
    }
    m_key = key;
    m_builtContent = Content;
    m_rich = RichText ? engine::RichText::Parse(Content) : engine::RichText{Content, {}};
    m_fittedSize = FontSize;
    m_layout.Build(m_rich.Plain, *font, settings, box);
    // Best fit: halve the range of sizes until the largest that fits is found.
    if (BestFit && !Fits(m_layout, box)) {
        // FontSize has already failed, so the search starts one below it. For 32 and 10 it covers
        // 10 to 31 and tries 21 first. Taking the lower of the two limits leaves low at FontSize,
        // with no loop, when MinFontSize is larger.
        int low = std::min(MinFontSize, FontSize);
        int high = FontSize - 1;
        while (low < high) {
            // Rounds up so the range shrinks each time: with 20 and 21 it tries 21, whereas
            // rounding down would try 20, set low to 20 again and never end.
            const int middle = (low + high + 1) / 2;
            m_layout.Build(m_rich.Plain, *font, SettingsAt(middle, scale), box);
            Fits(m_layout, box) ? low = middle : high = middle - 1;
        }
        m_fittedSize = low;
        // The last size tried may have been one that failed, so the layout is rebuilt at the
        // chosen one. If none fitted, that is the lower limit and the text still does not fit.
        m_layout.Build(m_rich.Plain, *font, SettingsAt(low, scale), box);
    }
    m_built = true;
    return &m_layout;
}

int Text::FittedFontSize() {
    return Layout() ? m_fittedSize : FontSize;
}

const std::string& Text::PlainText() {
    // Called for its effect: it brings m_rich up to date.
    Layout();
    return m_rich.Plain;
}

const TextLayout* Text::Layout() {
    return Refresh(CurrentPlacement());
}

Vector2 Text::PreferredSize() {
    const TextLayout* layout = Layout();
    const float scale = CurrentPlacement().CanvasScale;
    return layout ? Vector2(layout->UnwrappedWidth(), layout->Extent().y) / scale : Vector2(0.0f);
}

int Text::LineCount() {
    const TextLayout* layout = Layout();
    return layout ? static_cast<int>(layout->Lines().size()) : 0;
}

// Colour runs tint the face; effects (shadow, outline) keep their one colour.
void Text::AddGlyphs(UiMesh& mesh, Vector2 origin, float unitsPerPixel, engine::Color color, bool face) {
    const bool runs = face && !m_rich.Runs.empty();
    for (const PlacedGlyph& placed : m_layout.Glyphs()) {
        const Glyph& glyph = *placed.Shape;
        if (!glyph.Page) {
            continue;
        }
        mesh.SetTexture(glyph.Page, UiMaterial::Coverage);
        const Vector2 min = origin + (placed.Pen + glyph.Offset) * unitsPerPixel;
        engine::Color drawn = color;
        if (const ColorRun* run = runs ? m_rich.RunAt(placed.Offset) : nullptr) {
            // The run's own hue, fading with the rest of the text.
            drawn = {run->Color.r * Tint().r, run->Color.g * Tint().g, run->Color.b * Tint().b,
                     run->Color.a * color.a};
        }
        mesh.AddQuad({min, glyph.Size * unitsPerPixel}, glyph.Uv, drawn);
    }
}

void Text::Populate(UiMesh& mesh) {
    const UiPlacement& placement = mesh.Placement();
    // Kept even when nothing is drawn, since CurrentPlacement falls back on it when there is no
    // RectTransform.
    m_lastPlacement = placement;
    if (Content.empty() || !Refresh(placement)) {
        return;
    }
    const float unitsPerPixel = 1.0f / placement.CanvasScale;
    Vector2 origin = placement.Rect.Min;
    if (AxisAligned(placement)) {
        // Glyphs sit on whole pixels within the layout; move the block onto whole screen pixels too.
        const Vector2 onScreen = placement.LocalToScreen(origin);
        // A corner at 100.3 pixels moves by -0.3, which at scale 1.5 is -0.2 canvas units.
        origin += (glm::round(onScreen) - onScreen) * unitsPerPixel;
    }
    const engine::Color color = DrawnColor();
    if (Effect != TextEffect::None) {
        const engine::Color effect{EffectColor.r, EffectColor.g, EffectColor.b, EffectColor.a * color.a};
        // Effects go into the mesh before the face so that the face covers them.
        if (Effect == TextEffect::Shadow) {
            AddGlyphs(mesh, origin + EffectDistance, unitsPerPixel, effect, false);
        } else {
            for (Vector2 direction : kOutlineDirections) {
                AddGlyphs(mesh, origin + direction * glm::abs(EffectDistance), unitsPerPixel, effect, false);
            }
        }
    }
    AddGlyphs(mesh, origin, unitsPerPixel, color, true);
}

} // namespace engine
