#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/EdgeMark.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <string>

namespace engine {

class Transform;

// While Target is out of the main camera's view, an arrow at the screen's edge points at it, beside a
// badge showing OffScreenSprite; nothing is drawn while the target is in view, or once it is gone.
// Sizes follow the screen's shorter side (clamped in pixels), so the mark reads the same in portrait
// and landscape; it keeps inside the safe area, the EdgeInsets and out of the bottom corners (where
// the HUD's controls are).
// Goes on a canvas object (it draws in screen pixels); the arrow and the badge's ring take Color, the
// icon its own colours, and the arrow has a dark rim so it reads on a bright or a dark ground.
class OffscreenIndicator : public Graphic {
    ENGINE_COMPONENT(OffscreenIndicator)

public:
    Ref<Transform> Target;
    std::string OffScreenSprite;               // the badge's icon; empty draws the badge alone
    std::string ArrowSprite = "Builtin/Arrow"; // pointing right
    std::string BadgeSprite = "Builtin/Circle";
    std::string RingSprite = "Builtin/Ring";
    engine::Color BadgeColor{0.05f, 0.07f, 0.1f, 0.8f};
    float ShortSideFraction = 0.085f; // the badge's diameter
    float MinPixels = 28.0f;
    float MaxPixels = 112.0f;
    // Kept clear at the left, bottom, right and top edges, as shares of the screen's shorter side.
    Vector4 EdgeInsets{0.0f};
    // The two bottom corners' width and height kept clear, as shares of the shorter side.
    Vector2 BottomCorners{0.0f};

    OffscreenIndicator() { RaycastTarget = false; }

    void Describe(FieldVisitor& v) override;
    void Populate(UiMesh& mesh) override;
    bool HitTest(Vector2, const UiRect&) const override { return false; }

    // Where the badge and arrow go for this screen (pixels); nullopt when nothing is drawn.
    struct Layout {
        EdgeMark Arrow;
        Vector2 BadgeCenter{0.0f};
        float BadgeDiameter = 0.0f;
        float ArrowLength = 0.0f;
    };
    std::optional<Layout> Place(Vector2 screen) const;

private:
    void DrawSprite(UiMesh& mesh, const std::string& name, Vector2 center, float size, float radians,
                    engine::Color color) const;
};

} // namespace engine
