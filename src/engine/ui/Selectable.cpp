/*
 * Keeps a widget's tint in step with its interaction state. The pointer callbacks only record
 * hover and held pointer ids; Update derives the goal colour from those, the navigator's focus and
 * interactability, then moves the tint towards it. OnEnable fetches the navigator that IsSelected
 * asks, so the widget cannot count as focused before then, and OnDisable undoes the registration
 * and clears the pointer state.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/VectorMath.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

void Selectable::Describe(FieldVisitor& v) {
    v.Field("Interactable", Interactable);
    v.Field("TargetGraphic", TargetGraphic);
    v.Field("NormalColor", NormalColor);
    v.Field("HighlightedColor", HighlightedColor);
    v.Field("PressedColor", PressedColor);
    v.Field("DisabledColor", DisabledColor);
    v.Field("SelectedColor", SelectedColor);
    v.Field("Navigation", Navigation);
    v.Field("FadeDuration", FadeDuration);
}

Graphic* Selectable::Target() const {
    return TargetGraphic ? TargetGraphic.Get() : GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return Interactable && CanvasGroup::InteractableAt(GetGameObject());
}

// The order of the tests is the precedence: disabled beats pressed, pressed beats focused, and
// focused beats hovered.
engine::Color Selectable::StateColor() const {
    if (!IsInteractable()) {
        return DisabledColor;
    }
    if (IsPressed()) {
        return PressedColor;
    }
    if (IsSelected()) {
        return SelectedColor;
    }
    return m_hovered ? HighlightedColor : NormalColor;
}

bool Selectable::IsSelected() const {
    return m_navigator && m_navigator->Selected() == this;
}

void Selectable::OnEnable() {
    m_navigator = &GetWorld().Service<UiSystem>().Navigator();
    m_navigator->Track(*this);
    // Starts at the state's colour outright, so enabling shows no fade from an old tint.
    m_tint = StateColor();
    if (Graphic* target = Target()) {
        target->SetTint(m_tint);
    }
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    m_hovered = true;
}

void Selectable::OnPointerExit(const PointerEventData&) {
    m_hovered = false;
}

void Selectable::OnDisable() {
    m_hovered = false;
    if (m_navigator) {
        m_navigator->Untrack(*this);
        m_navigator = nullptr;
    }
    // An id left here would keep IsPressed true after the widget is enabled again, until that
    // pointer's release came.
    m_pointersDown.clear();
    if (Graphic* target = Target()) {
        target->SetTint({1.0f, 1.0f, 1.0f, 1.0f});
    }
}

void Selectable::Update() {
    const engine::Color goal = StateColor();
    if (FadeDuration <= 0.0f) {
        m_tint = goal;
    } else {
        // The step is per channel, and a full 0 to 1 change takes FadeDuration. With 0.1 s and a
        // 0.02 s frame it is 0.2, so going from 1.0 to 0.78 takes two frames.
        const float step = GetWorld().GetClock().UnscaledDeltaTime / FadeDuration;
        m_tint = {MoveTowards(m_tint.r, goal.r, step), MoveTowards(m_tint.g, goal.g, step),
                  MoveTowards(m_tint.b, goal.b, step), MoveTowards(m_tint.a, goal.a, step)};
    }
    if (Graphic* target = Target()) {
        target->SetTint(m_tint);
    }
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (IsInteractable() &&
        std::find(m_pointersDown.begin(), m_pointersDown.end(), data.PointerId) == m_pointersDown.end()) {
        m_pointersDown.push_back(data.PointerId);
    }
}

// Not gated on IsInteractable, so a widget disabled while held still lets go of the pointer.
void Selectable::OnPointerUp(const PointerEventData& data) {
    std::erase(m_pointersDown, data.PointerId);
}

} // namespace engine
