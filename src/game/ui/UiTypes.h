#pragma once

namespace game {

// Makes the view manager, the transitions and the views' components known to templates and scenes.
void RegisterUiTypes();

} // namespace game
