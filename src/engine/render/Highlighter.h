#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

#include <vector>

namespace engine {

class MeshRenderer;

// Outlines the meshes of its object and its children while the world's HighlightManager is enabled.
class Highlighter : public Component {
    ENGINE_COMPONENT(Highlighter)

public:
    engine::Color Color{1.0f, 0.82f, 0.2f, 1.0f};
    float Width = 3.0f; // pixels

    void Describe(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    // Picks up the meshes present at the start; later changes wait for the next refresh.
    void Start() override;

    // Gathers the active mesh renderers of this object and its descendants, replacing the last set.
    void CollectChildRenderers();
    // Forgets the gathered renderers: nothing is outlined until they are collected again.
    void ResetRenderers() { m_renderers.clear(); }
    const std::vector<Ref<MeshRenderer>>& Renderers() const { return m_renderers; }

private:
    std::vector<Ref<MeshRenderer>> m_renderers;
};

} // namespace engine
