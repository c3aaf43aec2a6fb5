#pragma once

#include "game/core/Callbacks.h"
#include "game/core/WiringFault.h"

#include <memory>
#include <type_traits>

namespace game {

class Events;

template <class T> struct IsNullableAnswer : std::is_pointer<T> {};
template <class T> struct IsNullableAnswer<std::shared_ptr<T>> : std::true_type {};

// One event owned by the hub: anyone may subscribe and unsubscribe, only the hub raises it.
template <class Signature> class HubEvent;

template <class R, class... A> class HubEvent<R(A...)> {
public:
    using Handler = Delegate<R(A...)>;

    constexpr explicit HubEvent(const char* name) : m_name(name) {}
    HubEvent(const HubEvent&) = delete;
    HubEvent& operator=(const HubEvent&) = delete;

    bool HasSubscribers() const { return !m_list.Empty(); }

    void Subscribe(const Handler& handler) { m_list = m_list + handler; }
    void Unsubscribe(const Handler& handler) { m_list = m_list - handler; }
    // For subscribers that add on activation and remove on deactivation in one place.
    void SetSubscribed(const Handler& handler, bool subscribed) {
        subscribed ? Subscribe(handler) : Unsubscribe(handler);
    }

private:
    friend class Events;

    // A notification: every handler of the list read at the start, in order.
    template <class... P> void Raise(const P&... payload) const { m_list.Notify(payload...); }

    // A query: the answer of the last handler. Unanswered, an object answer is null and a plain value
    // is a wiring fault.
    template <class... P> R Ask(const P&... payload) const {
        const HandlerList<R(A...)> snapshot = m_list;
        auto handlers = snapshot.Handlers();
        if (handlers.empty()) {
            if constexpr (IsNullableAnswer<R>::value) {
                return R{};
            } else {
                throw WiringFault(m_name);
            }
        }
        for (std::size_t i = 0; i + 1 < handlers.size(); ++i) {
            handlers[i](payload...);
        }
        return handlers.back()(payload...);
    }

    const char* m_name;
    HandlerList<R(A...)> m_list;
};

} // namespace game
