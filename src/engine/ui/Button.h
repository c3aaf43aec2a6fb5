#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/core/HandlerList.h"

namespace engine {

// Calls its click listeners when a pointer goes down and comes up on it while it is interactable.
class Button : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Button)

public:
    HandlerList<void()> OnClick;

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;
};

} // namespace engine
