#pragma once

#include "game/ui/Required.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string_view>

namespace game {

template <class TRefs = void> class BaseUiViewRefs;

// A refs record: a component on a view that only holds references to the view's widgets and a few
// tuning values, all set in the view's template.
template <> class BaseUiViewRefs<void> : public engine::Component {
public:
    // The widget a field refers to; a template that left it out is named in the error.
    template <class T> T& Require(const engine::Ref<T>& widget, std::string_view field) const {
        return Required(widget, *this, field);
    }
};

// A component that sits beside the refs record TRefs and reads it.
template <class TRefs> class BaseUiViewRefs : public BaseUiViewRefs<> {
protected:
    // Null while the object has no TRefs.
    TRefs* Refs() {
        if (!m_refs) {
            m_refs = GetComponent<TRefs>();
        }
        return m_refs.Get();
    }

private:
    engine::Ref<TRefs> m_refs;
};

} // namespace game
