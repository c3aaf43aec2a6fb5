/*
 * Registers itself with the world's manager while enabled and keeps references to the mesh
 * renderers found below its object, gathered at Start and again on request.
 */
#include "engine/render/Highlighter.h"

#include "engine/assets/FieldVisitor.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/HighlightManager.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void Highlighter::Describe(FieldVisitor& v) {
    v.Field("Color", Color);
    v.Field("Width", Width);
}

void Highlighter::OnEnable() {
    GetWorld().Service<HighlightManager>().Track(*this);
}

void Highlighter::OnDisable() {
    // Looks the manager up and tests for null, since there may be none to leave.
    if (auto* manager = GetWorld().FindService<HighlightManager>()) {
        manager->Untrack(*this);
    }
}

void Highlighter::Start() {
    CollectChildRenderers();
}

void Highlighter::CollectChildRenderers() {
    // Cleared first so that repeated calls do not list a renderer twice.
    m_renderers.clear();
    for (MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<MeshRenderer>()) {
        m_renderers.emplace_back(renderer);
    }
}

} // namespace engine
