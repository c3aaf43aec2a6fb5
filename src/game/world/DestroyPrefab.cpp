/*
 * Prepares a marker object once, in Start: it changes the object's layer, then sizes its sphere
 * collider from the described whole-number radius. A missing layer or collider stops it with an
 * exception.
 */
#include "game/world/DestroyPrefab.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/SphereCollider.h"

#include <stdexcept>

namespace game {

void DestroyPrefab::Describe(engine::FieldVisitor& v) {
    v.Field("_sphereRadius", _sphereRadius);
}

void DestroyPrefab::Start() {
    const int layer = engine::Layers::NameToLayer("Ignore Raycast");
    // A negative index means the name is unknown, and it must not reach SetLayer.
    if (layer < 0) {
        throw std::logic_error("DestroyPrefab: no layer is named \"Ignore Raycast\"");
    }
    GetGameObject().SetLayer(layer);
    sphereCollider = GetComponent<engine::SphereCollider>();
    if (!sphereCollider) {
        throw std::logic_error(GetGameObject().Path() +
                               ": a sphere marker needs a SphereCollider on its object");
    }
    sphereCollider->SetRadius(static_cast<float>(_sphereRadius));
}

} // namespace game
