#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerHandlers.h"

#include <vector>

namespace engine {

class Graphic;

// A widget the player presses (buttons, toggles). It tints its target graphic by state: normal,
// pressed while a pointer holds it, disabled when it or a canvas group above it is not interactable.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool Interactable = true;
    Ref<Graphic> TargetGraphic; // tinted by state; the object's own graphic when unset
    engine::Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    engine::Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float FadeDuration = 0.1f; // seconds of real time between tints

    void Describe(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    // Interactable itself and inside no canvas group that switches interaction off.
    bool IsInteractable() const;
    bool IsPressed() const { return !m_pointersDown.empty(); }

protected:
    Graphic* Target() const;

private:
    engine::Color StateColor() const;

    std::vector<int> m_pointersDown;
    engine::Color m_tint;
};

} // namespace engine
