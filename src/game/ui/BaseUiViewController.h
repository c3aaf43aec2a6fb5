#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <any>

namespace game {

template <class TRefs = void> class BaseUiViewController;

// What the view manager knows of every view: it shows and hides it. `data` is the view's argument
// record, or empty.
template <> class BaseUiViewController<void> : public engine::Component {
public:
    virtual void Show(const std::any& data) = 0;
    virtual void Hide(const std::any& data) = 0;
};

// A view controller whose widgets are held by the refs record TRefs on the same object. Its hub
// subscriptions and click listeners follow the view's object: added when it becomes active, removed
// when it becomes inactive (at the end of the leave animation), so a hidden view hears nothing.
template <class TRefs> class BaseUiViewController : public BaseUiViewController<> {
public:
    virtual void RegisterEvents() = 0;
    virtual void UnregisterEvents() = 0;

protected:
    // The refs record beside this controller, added empty when the template has none.
    TRefs& Refs() {
        if (!m_refs) {
            TRefs* found = GetComponent<TRefs>();
            m_refs = found ? found : &GetGameObject().template AddComponent<TRefs>();
        }
        return *m_refs;
    }

    // A view that overrides these calls them first.
    void OnEnable() override { RegisterEvents(); }
    void OnDisable() override { UnregisterEvents(); }

private:
    engine::Ref<TRefs> m_refs;
};

} // namespace game
