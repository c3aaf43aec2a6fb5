#include "game/ui/MenuKeys.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace game {
namespace {

engine::MenuNavigator& NavigatorOf(engine::Component& owner) {
    return owner.GetWorld().Service<engine::UiSystem>().Navigator();
}

bool IsUnder(const engine::Transform* at, const engine::Transform& root) {
    for (; at != nullptr; at = at->Parent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

} // namespace

void ListenBackKey(engine::Component& owner, const engine::Delegate<void()>& handler, bool add) {
    engine::MenuNavigator& navigator = NavigatorOf(owner);
    if (add) {
        navigator.OnCancel += handler;
    } else {
        navigator.OnCancel -= handler;
    }
}

void CarryFocus(engine::Component& owner, engine::Selectable* first) {
    engine::MenuNavigator& navigator = NavigatorOf(owner);
    const engine::Selectable* focused = navigator.Selected();
    if (first && focused && !IsUnder(&focused->GetTransform(), owner.GetTransform())) {
        navigator.Select(first);
    }
}

} // namespace game
