#pragma once

#include "engine/core/Delegate.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// An immutable, ordered list of handlers: the one way the engine and the game keep callbacks (hub
// events, widget events, frame phases, render overlays). Adding or removing makes a new list, so a
// raise walks the list it started with and allocates nothing; one added during a raise is called from
// the next raise on. Copies share the same entries. Lists belong to the main thread: the entries are
// counted with a plain integer, since an atomic count cost a raise of a few handlers more than the
// calls themselves.
template <class Signature> class HandlerList {
public:
    using Handler = Delegate<Signature>;

    HandlerList() = default;
    HandlerList(const HandlerList& other) : m_entries(other.m_entries) {
        if (m_entries) {
            ++m_entries->Holders;
        }
    }
    HandlerList(HandlerList&& other) noexcept : m_entries(std::exchange(other.m_entries, nullptr)) {}
    HandlerList& operator=(const HandlerList& other) {
        HandlerList copy(other);
        std::swap(m_entries, copy.m_entries);
        return *this;
    }
    HandlerList& operator=(HandlerList&& other) noexcept {
        HandlerList taken(std::move(other));
        std::swap(m_entries, taken.m_entries);
        return *this;
    }
    ~HandlerList() {
        if (m_entries && --m_entries->Holders == 0) {
            delete m_entries;
        }
    }

    bool Empty() const { return !m_entries; }
    std::size_t Count() const { return Handlers().size(); }
    std::span<const Handler> Handlers() const {
        return m_entries ? std::span<const Handler>(m_entries->Handlers) : std::span<const Handler>();
    }

    // Appends; the same handler may be listed more than once and is then called once per entry.
    friend HandlerList operator+(const HandlerList& list, const Handler& handler) {
        auto handlers = list.Handlers();
        HandlerList added(handlers.begin(), handlers.end());
        added.m_entries->Handlers.push_back(handler);
        return added;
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
        HandlerList removed(handlers.begin(), handlers.end());
        std::vector<Handler>& entries = removed.m_entries->Handlers;
        entries.erase(entries.begin() + (std::distance(found, handlers.rend()) - 1));
        return removed;
    }

    HandlerList& operator+=(const Handler& handler) { return *this = *this + handler; }
    HandlerList& operator-=(const Handler& handler) { return *this = *this - handler; }

    // Calls every handler of the list as it was when the call began, in order, even one removed by an
    // earlier handler meanwhile (the hub's rule). A handler that throws stops the rest.
    template <class... P> void Notify(const P&... payload) const {
        const HandlerList snapshot(*this); // the slot may be replaced by a handler
        for (const Handler& handler : snapshot.Handlers()) {
            handler(payload...);
        }
    }

    // Like Notify, but a handler removed during the call is not called later in it: a widget whose
    // listener goes away mid-click does not hear it. The list must outlive the call.
    template <class... P> void NotifyListed(const P&... payload) const {
        ForEachListed([&](const Handler& handler) { handler(payload...); });
    }

    // Hands each handler to `call` under NotifyListed's rule (for callers that guard each call).
    template <class Call> void ForEachListed(Call&& call) const {
        const HandlerList snapshot(*this); // the slot may be replaced by a handler
        for (const Handler& handler : snapshot.Handlers()) {
            if (m_entries == snapshot.m_entries || IsListed(handler)) {
                call(handler);
            }
        }
    }

    bool IsListed(const Handler& handler) const {
        auto handlers = Handlers();
        return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
    }

private:
    // One version of the entries and how many lists (and raises under way) hold it.
    struct Entries {
        std::vector<Handler> Handlers;
        std::size_t Holders = 1;
    };

    // A new version holding a copy of [first, last).
    template <class It>
    HandlerList(It first, It last) : m_entries(new Entries{std::vector<Handler>(first, last)}) {}

    Entries* m_entries = nullptr; // null when empty
};

} // namespace engine
