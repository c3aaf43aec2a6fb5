#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerHandlers.h"

#include <vector>

namespace engine {

class MenuNavigator;

class Graphic;

// Automatic: keys and the controller reach it by its position on screen. None: they pass it by.
ENGINE_ENUM(NavigationMode, Automatic, None)

// A widget the player presses (buttons, toggles). It tints its target graphic by state: normal,
// highlighted while the mouse is over it, pressed while a pointer holds it, focused while the keys or a
// controller have it (see MenuNavigator), disabled when it or a canvas group above it is not interactable.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    bool Interactable = true;
    Ref<Graphic> TargetGraphic; // tinted by state; the object's own graphic when unset
    engine::Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color HighlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
    engine::Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    engine::Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    engine::Color SelectedColor{1.0f, 0.86f, 0.45f, 1.0f}; // the focus, warm so it reads at a glance
    NavigationMode Navigation = NavigationMode::Automatic;
    float FadeDuration = 0.1f; // seconds of real time between tints

    void Describe(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    bool IsHovered() const { return m_hovered; }

    // Interactable itself and inside no canvas group that switches interaction off.
    bool IsInteractable() const;
    bool IsPressed() const { return !m_pointersDown.empty(); }
    bool IsSelected() const;
    // Enter or controller A on the focused widget: what a click does.
    virtual void OnSubmit() {}

protected:
    Graphic* Target() const;

private:
    engine::Color StateColor() const;

    std::vector<int> m_pointersDown;
    bool m_hovered = false;
    engine::Color m_tint;
    // The world's menu navigator while enabled (a service outlives the objects); looked up once, not
    // every frame.
    MenuNavigator* m_navigator = nullptr;
};

} // namespace engine
