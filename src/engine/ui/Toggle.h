#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/core/HandlerList.h"

namespace engine {

// An on/off switch: a click flips it while interactable. Its checkmark graphic shows while on.
class Toggle : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Toggle)

public:
    Ref<Graphic> Checkmark;
    HandlerList<void(bool)> OnValueChanged;

    void Describe(FieldVisitor& v) override;
    void OnEnable() override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override { OnPointerClick({}); }

    bool IsOn() const { return m_isOn; }
    // Calls the value-changed listeners when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

private:
    void ShowCheckmark() const;

    bool m_isOn = true;
};

} // namespace engine
