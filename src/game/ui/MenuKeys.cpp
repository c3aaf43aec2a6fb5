/*
 * Connects views to the menu navigator's cancel event and its focus, and decides whether a view
 * may answer the back key.
 */
#include "game/ui/MenuKeys.h"

#include "game/core/Events.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace game {
namespace {

engine::MenuNavigator& NavigatorOf(const engine::Component& owner) {
    return owner.GetWorld().Service<engine::UiSystem>().Navigator();
}

} // namespace

void ListenBackKey(engine::Component& owner, const engine::Delegate<void()>& handler, bool add) {
    engine::MenuNavigator& navigator = NavigatorOf(owner);
    if (add) {
        navigator.OnCancel += handler;
    } else {
        // Removal needs a delegate equal to the one added, so pass the same owner and method both
        // times.
        navigator.OnCancel -= handler;
    }
}

void BackKeyGate::Shown() {
    m_shownFrame = engine::Time::FrameCount();
}

bool BackKeyGate::Open() const {
    // A view shown in frame 100 stays closed to the key for that whole frame and opens in frame
    // 101, provided it is the active view.
    return engine::Time::FrameCount() != m_shownFrame && Events::GetIsViewActive(m_view);
}

void CarryFocus(engine::Component& owner, engine::Selectable* first) {
    engine::MenuNavigator& navigator = NavigatorOf(owner);
    const engine::Selectable* focused = navigator.Selected();
    // Focus already inside this view is left where it is.
    if (first && focused && !focused->GetTransform().IsChildOf(owner.GetTransform())) {
        navigator.Select(first);
    }
}

} // namespace game
