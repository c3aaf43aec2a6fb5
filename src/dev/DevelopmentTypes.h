#pragma once

namespace dev {

// Makes the development scenes' component types known to the asset loader; after the game's own.
void RegisterDevelopmentTypes();

} // namespace dev
