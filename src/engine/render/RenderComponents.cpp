/*
 * Registers the render components with the component registry in one explicit call, which has to
 * run before templates can refer to these types by name.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DistanceActivation.h"
#include "engine/render/Highlighter.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderComponents() {
    // A new render component needs its include above and a line here; without the line, templates
    // will not know its name.
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<DirectionalLight>();
    ComponentRegistry::Register<DistanceActivation>();
    ComponentRegistry::Register<Highlighter>();
    ComponentRegistry::Register<LineRenderer>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<RenderSettings>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<TrailRenderer>();
}

} // namespace engine
