/*
 * Works out how canvas groups affect an object by walking from it up to the root at call time. The
 * three queries share that walk and fold one field each, so with no enabled group on the way an
 * object gets alpha 1 and both flags true. Nothing is cached, so a changed field shows in the next
 * query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Calls visit for each enabled group from `object` up, until one that ignores its parents.
template <class Visit> void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        bool stop = false;
        for (const auto& component : at->GetGameObject().Components()) {
            if (auto* group = dynamic_cast<CanvasGroup*>(component.get()); group && group->Enabled()) {
                visit(*group);
                stop = stop || group->IgnoreParentGroups;
            }
        }
        // Tested only after the object's whole component list, so a group that ignores its parents
        // still counts, as do other groups beside it.
        if (stop) {
            return;
        }
    }
}

} // namespace

void CanvasGroup::Describe(FieldVisitor& v) {
    v.Field("Alpha", Alpha);
    v.Field("Interactable", Interactable);
    v.Field("BlocksRaycasts", BlocksRaycasts);
    v.Field("IgnoreParentGroups", IgnoreParentGroups);
}

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.0f;
    // A group at 0.5 inside another at 0.5 gives 0.25.
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.Alpha; });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& group) { interactable = interactable && group.Interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.BlocksRaycasts; });
    return blocks;
}

} // namespace engine
