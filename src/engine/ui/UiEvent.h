#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners a widget calls in the order they were added (a click, a value change, an
// arrival). A listener that throws stops the rest of that call; the widget's caller logs it.
template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // The id removes this one listener again.
    int Add(Listener listener) { return Add(nullptr, std::move(listener)); }
    // Listeners added with an owner can all be removed by that owner at once.
    int Add(const void* owner, Listener listener) {
        m_entries.push_back({m_nextId, owner, std::move(listener)});
        return m_nextId++;
    }
    void Remove(int id) {
        std::erase_if(m_entries, [id](const Entry& entry) { return entry.Id == id; });
    }
    void RemoveOwner(const void* owner) {
        std::erase_if(m_entries, [owner](const Entry& entry) { return entry.Owner == owner; });
    }
    void Clear() { m_entries.clear(); }
    size_t Count() const { return m_entries.size(); }

    // Listeners added or removed by a listener take effect from the next call.
    void Invoke(Args... args) const {
        if (m_entries.empty()) {
            return;
        }
        std::vector<Entry> snapshot = m_entries;
        for (const Entry& entry : snapshot) {
            entry.Call(args...);
        }
    }

private:
    struct Entry {
        int Id;
        const void* Owner;
        Listener Call;
    };

    std::vector<Entry> m_entries;
    int m_nextId = 1;
};

} // namespace engine
