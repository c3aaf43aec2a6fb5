#include "game/ui/ScrollToFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <glm/common.hpp>

#include <cmath>

namespace game {
namespace {

// How far the content must move along `axis` to bring [low, high] inside [viewLow, viewHigh]; a widget
// longer than the view is brought to its start.
float ShiftInto(float low, float high, float viewLow, float viewHigh) {
    if (high - low > viewHigh - viewLow || high > viewHigh) {
        return viewHigh - high;
    }
    return low < viewLow ? viewLow - low : 0.0f;
}

} // namespace

void ScrollToFocus::LateUpdate() {
    auto* scroll = GetComponent<engine::ScrollRect>();
    const engine::Selectable* focused = GetWorld().Service<engine::UiSystem>().Navigator().Selected();
    if (!scroll || !scroll->Content || !focused ||
        !focused->GetTransform().IsChildOf(scroll->Content->GetTransform())) {
        return;
    }
    const auto* item = focused->GetComponent<engine::RectTransform>();
    const engine::RectTransform* view =
        scroll->Viewport ? scroll->Viewport.Get() : GetComponent<engine::RectTransform>();
    if (!item || !view) {
        return;
    }
    // The widget's corners in the viewport's units, where the content is placed.
    const engine::UiPlacement& at = item->Placement();
    const engine::Vector2 a = view->Placement().ScreenToLocal(at.LocalToScreen(at.Rect.Min));
    const engine::Vector2 b = view->Placement().ScreenToLocal(at.LocalToScreen(at.Rect.Max()));
    const engine::Vector2 low = glm::min(a, b) - kMargin;
    const engine::Vector2 high = glm::max(a, b) + kMargin;
    const engine::UiRect& viewRect = view->Rect();
    engine::Vector2 shift{0.0f};
    if (scroll->Horizontal) {
        shift.x = -ShiftInto(-high.x, -low.x, -viewRect.Max().x, -viewRect.Min.x); // the start is at the left
    }
    if (scroll->Vertical) {
        shift.y = ShiftInto(low.y, high.y, viewRect.Min.y, viewRect.Max().y);
    }
    const float share = 1.0f - std::exp(-kGlideRate * GetWorld().GetClock().UnscaledDeltaTime);
    scroll->Content->AnchoredPosition += shift * share;
}

} // namespace game
