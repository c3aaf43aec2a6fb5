#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Listener lists for a pointer going down, coming up and clicking on this object (the steering halves
// of the HUD), whatever the canvas groups say about interaction.
class PointerEvents : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler {
    ENGINE_COMPONENT(PointerEvents)

public:
    UiEvent<const PointerEventData&> PointerDown;
    UiEvent<const PointerEventData&> PointerUp;
    UiEvent<const PointerEventData&> PointerClick;

    void OnPointerDown(const PointerEventData& data) override { PointerDown.Invoke(data); }
    void OnPointerUp(const PointerEventData& data) override { PointerUp.Invoke(data); }
    void OnPointerClick(const PointerEventData& data) override { PointerClick.Invoke(data); }

    // Removes every listener of every list.
    void ClearAll() {
        PointerDown.Clear();
        PointerUp.Clear();
        PointerClick.Clear();
    }
};

} // namespace engine
