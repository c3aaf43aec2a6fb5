#include "engine/ui/Text.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine {
namespace {

// Outline copies: the eight directions around the glyph.
constexpr Vector2 kOutlineDirections[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                          {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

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
    v.Field("LineSpacing", LineSpacing);
    v.Field("Effect", Effect);
    v.Field("EffectColor", EffectColor);
    v.Field("EffectDistance", EffectDistance);
}

const UiPlacement& Text::CurrentPlacement() const {
    const auto* rect = GetComponent<RectTransform>();
    return rect ? rect->Placement() : m_lastPlacement;
}

const TextLayout* Text::Refresh(const UiPlacement& placement) {
    Font* font = GetWorld().Service<FontLibrary>().Get(Style);
    if (!font) {
        return nullptr;
    }
    const float scale = placement.CanvasScale;
    const TextSettings settings{static_cast<int>(std::lround(static_cast<float>(FontSize) * scale)),
                                Alignment, Wrap, Truncate, LineSpacing};
    const Vector2 box = placement.Rect.Size * scale;
    if (!m_built || m_key.Content != Content || !(m_key.Settings == settings) || m_key.Box != box ||
        m_key.UsedFont != font) {
        m_key = {Content, settings, box, font};
        m_layout.Build(Content, *font, settings, box);
        m_built = true;
    }
    return &m_layout;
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

void Text::AddGlyphs(UiMesh& mesh, Vector2 origin, float unitsPerPixel, engine::Color color) {
    for (const PlacedGlyph& placed : m_layout.Glyphs()) {
        const Glyph& glyph = *placed.Shape;
        if (!glyph.Page) {
            continue;
        }
        mesh.SetTexture(glyph.Page, UiMaterial::Coverage);
        const Vector2 min = origin + (placed.Pen + glyph.Offset) * unitsPerPixel;
        mesh.AddQuad({min, glyph.Size * unitsPerPixel}, glyph.Uv, color);
    }
}

void Text::Populate(UiMesh& mesh) {
    const UiPlacement& placement = mesh.Placement();
    m_lastPlacement = placement;
    if (Content.empty() || !Refresh(placement)) {
        return;
    }
    const float unitsPerPixel = 1.0f / placement.CanvasScale;
    Vector2 origin = placement.Rect.Min;
    if (AxisAligned(placement)) {
        // Glyphs sit on whole pixels within the layout; move the block onto whole screen pixels too.
        const Vector2 onScreen = placement.LocalToScreen(origin);
        origin += (glm::round(onScreen) - onScreen) * unitsPerPixel;
    }
    const engine::Color color = DrawnColor();
    if (Effect != TextEffect::None) {
        const engine::Color effect{EffectColor.r, EffectColor.g, EffectColor.b, EffectColor.a * color.a};
        if (Effect == TextEffect::Shadow) {
            AddGlyphs(mesh, origin + EffectDistance, unitsPerPixel, effect);
        } else {
            for (Vector2 direction : kOutlineDirections) {
                AddGlyphs(mesh, origin + direction * glm::abs(EffectDistance), unitsPerPixel, effect);
            }
        }
    }
    AddGlyphs(mesh, origin, unitsPerPixel, color);
}

} // namespace engine
