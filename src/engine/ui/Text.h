#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine {

// Shadow: one copy behind, offset by EffectDistance. Outline: copies all round, for text over the scene.
ENGINE_ENUM(TextEffect, None, Shadow, Outline)

// A label in DejaVu Sans, laid out in its rectangle. Glyphs are rasterised at the size the canvas
// shows them, so text stays sharp at every screen size.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)

public:
    std::string Content;
    int FontSize = 32; // the em size in canvas units; lines are about 1.2 times this apart
    FontStyle Style = FontStyle::Normal;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;
    bool Truncate = false; // lines that do not fit the height are left out
    bool Ellipsis = false; // a line cut short ends in "…" (with Truncate, the last one shown too)
    // Best fit: the largest size from FontSize down to MinFontSize at which the text fits its box.
    bool BestFit = false;
    int MinFontSize = 10;
    // Colour tags in Content: "<color=#RRGGBB>...</color>" (or #RRGGBBAA); Color elsewhere.
    bool RichText = false;
    float LineSpacing = 1.0f;
    TextEffect Effect = TextEffect::None;
    engine::Color EffectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 EffectDistance{1.5f, -1.5f}; // canvas units

    // Labels let touches through to what is under them unless asked otherwise.
    Text() { RaycastTarget = false; }

    void Describe(FieldVisitor& v) override;
    void Populate(UiMesh& mesh) override;

    // Measured in canvas units at the last layout's rectangle and scale.
    // The width the text needs on one line per paragraph, and the height it needs at the current width.
    Vector2 PreferredSize();
    // Lines shown (after wrapping and truncation).
    int LineCount();
    // The laid-out lines in pixels of the drawn size; null when no font could be loaded.
    const TextLayout* Layout();
    // The em size drawn at the last layout, in canvas units: FontSize unless best fit shrank it.
    int FittedFontSize();
    // Content without its colour tags (Content itself unless RichText).
    const std::string& PlainText();

private:
    // What the layout was built from besides the content, which is kept apart so that checking it
    // each frame copies no text.
    struct LayoutKey {
        TextSettings Settings;
        bool BestFit = false;
        int MinFontSize = 0;
        bool RichText = false;
        Vector2 Box{0.0f};
        const Font* UsedFont = nullptr;

        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };

    const UiPlacement& CurrentPlacement() const;
    const TextLayout* Refresh(const UiPlacement& placement);
    TextSettings SettingsAt(int fontSize, float canvasScale) const;
    bool Fits(const TextLayout& layout, Vector2 box) const;
    void AddGlyphs(UiMesh& mesh, Vector2 origin, float unitsPerPixel, engine::Color color, bool face);

    TextLayout m_layout;
    LayoutKey m_key;
    std::string m_builtContent;
    engine::RichText m_rich;
    int m_fittedSize = 0;
    bool m_built = false;
    UiPlacement m_lastPlacement;
};

} // namespace engine
