#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"

namespace engine {

// Builds a template's objects under `parent` (null: a root of the active scene) with the template's
// own transform; Awake and OnEnable run before it returns. Null, with each problem logged as an
// error line, when the template is broken.
GameObject* Instantiate(const Asset& templateAsset, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject* Instantiate(const Asset& templateAsset, Transform* parent, Vector3 position, Quaternion rotation);

} // namespace engine
