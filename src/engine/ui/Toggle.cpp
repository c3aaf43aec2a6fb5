/*
 * Holds an on/off value and shows it through the checkmark's alpha, with clicks and submits going
 * through SetIsOn so that listeners hear only of real changes.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Describe(FieldVisitor& v) {
    Selectable::Describe(v);
    v.Field("IsOn", m_isOn);
    v.Field("Checkmark", Checkmark);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!m_isOn);
    }
}

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) {
        return;
    }
    // State and checkmark are updated first, so listeners read the new value from IsOn.
    SetIsOnWithoutNotify(on);
    OnValueChanged.NotifyListed(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() const {
    if (Checkmark) {
        Checkmark->SetTint({1.0f, 1.0f, 1.0f, m_isOn ? 1.0f : 0.0f});
    }
}

} // namespace engine
