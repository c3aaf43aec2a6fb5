#pragma once

#include "engine/core/World.h"

#include <vector>

namespace engine {

class Highlighter;

// The world's outline switchboard: every enabled Highlighter draws only while the manager is enabled.
class HighlightManager : public WorldService {
public:
    explicit HighlightManager(World&) {}

    static HighlightManager& Instance();

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // On: outlines hide behind nearer things. Off: they show through everything.
    bool DepthMask() const { return m_depthMask; }
    void SetDepthMask(bool on) { m_depthMask = on; }

    // Every highlighter forgets its renderers.
    void ResetAll();
    // Every highlighter gathers its object's current renderers again.
    void RefreshRenderers();

    void Track(Highlighter& highlighter);
    void Untrack(Highlighter& highlighter);
    const std::vector<Highlighter*>& Highlighters() const { return m_highlighters; }

private:
    std::vector<Highlighter*> m_highlighters;
    bool m_enabled = true;
    bool m_depthMask = true;
};

} // namespace engine
