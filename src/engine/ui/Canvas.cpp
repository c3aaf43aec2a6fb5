#include "engine/ui/Canvas.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::Describe(FieldVisitor& v) {
    v.Field("SortingOrder", SortingOrder);
    v.Field("OverrideSorting", OverrideSorting);
    v.Field("ScaleMode", ScaleMode);
    v.Field("ConstantScale", ConstantScale);
    v.Field("ReferenceResolution", ReferenceResolution);
    v.Field("MatchWidthOrHeight", MatchWidthOrHeight);
}

void Canvas::OnEnable() {
    GetWorld().Service<UiSystem>().Track(*this);
}

void Canvas::OnDisable() {
    if (auto* system = GetWorld().FindService<UiSystem>()) {
        system->Untrack(*this);
    }
}

float Canvas::ScaleFor(Vector2 screenPixels) const {
    if (ScaleMode == CanvasScaleMode::ConstantPixelSize) {
        return std::max(ConstantScale, 1e-4f);
    }
    const Vector2 reference = glm::max(ReferenceResolution, Vector2(1.0f));
    const float byWidth = std::log2(std::max(screenPixels.x, 1.0f) / reference.x);
    const float byHeight = std::log2(std::max(screenPixels.y, 1.0f) / reference.y);
    const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    // On a screen longer than the reference (a tall phone, an ultrawide monitor) the blend would leave
    // fewer canvas units across the short side than the reference has, and layouts made for that side
    // would run off it: the short side always keeps at least the reference's.
    const float shortSide = std::max(std::min(screenPixels.x, screenPixels.y), 1.0f);
    const float keepsShortSide = shortSide / std::min(reference.x, reference.y);
    return std::min(std::exp2(byWidth + (byHeight - byWidth) * match), keepsShortSide);
}

bool Canvas::IsRoot() const {
    for (const Transform* at = GetTransform().Parent(); at; at = at->Parent()) {
        if (const auto* outer = at->GetGameObject().GetComponent<Canvas>();
            outer && outer->IsActiveAndEnabled()) {
            return false;
        }
    }
    return true;
}

} // namespace engine
