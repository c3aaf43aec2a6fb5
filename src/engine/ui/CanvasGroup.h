#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace engine {

// Fades and switches off a whole subtree of widgets. Alphas of nested groups multiply; a group that
// is not interactable (or does not block raycasts) makes every group inside it so too, unless that
// group ignores its parents.
class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)

public:
    float Alpha = 1.0f;
    bool Interactable = true;   // buttons and toggles inside respond
    bool BlocksRaycasts = true; // graphics inside catch touches (false lets them through)
    bool IgnoreParentGroups = false;

    void Describe(FieldVisitor& v) override;

    // The product over this object and its ancestors, stopping after a group that ignores its parents.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
};

} // namespace engine
