/*
 * Holds raw pointers to the tracked highlighters and passes resets and refreshes on to each, in
 * the order they were tracked.
 */
#include "engine/render/HighlightManager.h"

#include "engine/render/Highlighter.h"

#include <algorithm>

namespace engine {

HighlightManager& HighlightManager::Instance() {
    return World::Current().Service<HighlightManager>();
}

void HighlightManager::ResetAll() {
    for (Highlighter* highlighter : m_highlighters) {
        highlighter->ResetRenderers();
    }
}

void HighlightManager::RefreshRenderers() {
    for (Highlighter* highlighter : m_highlighters) {
        highlighter->CollectChildRenderers();
    }
}

void HighlightManager::Track(Highlighter& highlighter) {
    m_highlighters.push_back(&highlighter);
}

// Matches by address and does nothing if the highlighter is absent. The pointer is not owned, so
// it must be removed before the highlighter dies.
void HighlightManager::Untrack(Highlighter& highlighter) {
    std::erase(m_highlighters, &highlighter);
}

} // namespace engine
