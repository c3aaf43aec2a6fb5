#pragma once

#include "engine/core/Delegate.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// An immutable, ordered list of handlers: the one way the engine and the game keep callbacks (hub
// events, widget events, frame phases, render overlays). Adding or removing makes a new list, so a
// raise walks the list it started with and allocates nothing; one added during a raise is called from
// the next raise on. Copies share the same entries.
template <class Signature> class HandlerList {
public:
    using Handler = Delegate<Signature>;

    HandlerList() = default;

    bool Empty() const { return !m_entries; }
    std::size_t Count() const { return m_entries ? m_entries->size() : 0; }
    std::span<const Handler> Handlers() const {
        return m_entries ? std::span<const Handler>(*m_entries) : std::span<const Handler>();
    }

    // Appends; the same handler may be listed more than once and is then called once per entry.
    friend HandlerList operator+(const HandlerList& list, const Handler& handler) {
        auto entries = list.m_entries ? std::make_shared<std::vector<Handler>>(*list.m_entries)
                                      : std::make_shared<std::vector<Handler>>();
        entries->push_back(handler);
        return HandlerList(std::move(entries));
    }

    // Removes the last entry equal to the handler; without one the list comes back unchanged.
    friend HandlerList operator-(const HandlerList& list, const Handler& handler) {
        auto handlers = list.Handlers();
        auto found = std::find(handlers.rbegin(), handlers.rend(), handler);
        if (found == handlers.rend()) {
            return list;
        }
        if (handlers.size() == 1) {
            return HandlerList();
        }
        auto entries = std::make_shared<std::vector<Handler>>(handlers.begin(), handlers.end());
        entries->erase(entries->begin() + (std::distance(found, handlers.rend()) - 1));
        return HandlerList(std::move(entries));
    }

    HandlerList& operator+=(const Handler& handler) { return *this = *this + handler; }
    HandlerList& operator-=(const Handler& handler) { return *this = *this - handler; }

    // Calls every handler of the list as it was when the call began, in order, even one removed by an
    // earlier handler meanwhile (the hub's rule). A handler that throws stops the rest.
    template <class... P> void Notify(const P&... payload) const {
        const auto snapshot = m_entries; // the slot may be replaced by a handler
        if (snapshot) {
            for (const Handler& handler : *snapshot) {
                handler(payload...);
            }
        }
    }

    // Like Notify, but a handler removed during the call is not called later in it: a widget whose
    // listener goes away mid-click does not hear it. The list must outlive the call.
    template <class... P> void NotifyListed(const P&... payload) const {
        ForEachListed([&](const Handler& handler) { handler(payload...); });
    }

    // Hands each handler to `call` under NotifyListed's rule (for callers that guard each call).
    template <class Call> void ForEachListed(Call&& call) const {
        const auto snapshot = m_entries; // the slot may be replaced by a handler
        if (!snapshot) {
            return;
        }
        for (const Handler& handler : *snapshot) {
            if (m_entries == snapshot || IsListed(handler)) {
                call(handler);
            }
        }
    }

    bool IsListed(const Handler& handler) const {
        auto handlers = Handlers();
        return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
    }

private:
    explicit HandlerList(std::shared_ptr<const std::vector<Handler>> entries)
        : m_entries(std::move(entries)) {}

    std::shared_ptr<const std::vector<Handler>> m_entries; // null when empty
};

} // namespace engine
