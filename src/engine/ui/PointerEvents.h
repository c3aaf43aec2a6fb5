#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/core/HandlerList.h"

namespace engine {

// Listener lists for a pointer going down, coming up and clicking on this object (the steering halves
// of the HUD), whatever the canvas groups say about interaction.
class PointerEvents : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler {
    ENGINE_COMPONENT(PointerEvents)

public:
    HandlerList<void(const PointerEventData&)> PointerDown;
    HandlerList<void(const PointerEventData&)> PointerUp;
    HandlerList<void(const PointerEventData&)> PointerClick;

    void OnPointerDown(const PointerEventData& data) override { PointerDown.NotifyListed(data); }
    void OnPointerUp(const PointerEventData& data) override { PointerUp.NotifyListed(data); }
    void OnPointerClick(const PointerEventData& data) override { PointerClick.NotifyListed(data); }

    // Removes every listener of every list.
    void ClearAll() {
        PointerDown = {};
        PointerUp = {};
        PointerClick = {};
    }
};

} // namespace engine
