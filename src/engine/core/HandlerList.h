#pragma once

#include "engine/core/Delegate.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// An immutable, ordered list of handlers. Adding or removing makes a new list, so a raise that holds
// the old one keeps calling exactly what it started with. Copies share the same entries.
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

    // Calls every handler of this list in order; a handler that throws stops the rest.
    template <class... P> void Notify(const P&... payload) const {
        const auto snapshot = m_entries; // the slot may be replaced by a handler
        if (snapshot) {
            for (const Handler& handler : *snapshot) {
                handler(payload...);
            }
        }
    }

private:
    explicit HandlerList(std::shared_ptr<const std::vector<Handler>> entries)
        : m_entries(std::move(entries)) {}

    std::shared_ptr<const std::vector<Handler>> m_entries; // null when empty
};

} // namespace engine
