#pragma once

namespace engine {

// Makes the physics components known to templates, the asset checker validate Settings/Physics,
// and reads the layer names from it so templates can name layers. Call once at start-up, after the
// assets folder is set.
void RegisterPhysicsComponents();

} // namespace engine
