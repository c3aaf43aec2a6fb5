#pragma once

namespace engine {

// Makes the UI toolkit's components known to templates by their type names.
void RegisterUiComponents();

} // namespace engine
