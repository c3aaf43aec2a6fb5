#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace game {

// Beside a ScrollRect: when the keys or a controller move the focus to a widget of the list that is
// partly out of view, the list glides (on real time) until the widget is in view, so a long list scrolls
// by keys as well as by drag and wheel.
class ScrollToFocus : public engine::Component {
    ENGINE_COMPONENT(ScrollToFocus)

public:
    static constexpr float kGlideRate = 12.0f; // per second: the share of the distance left closes fast
    static constexpr float kMargin = 12.0f;    // list units kept clear round the widget, for its focus rim

    void LateUpdate() override;
};

} // namespace game
