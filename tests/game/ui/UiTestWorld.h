#pragma once

#include "game/core/GameTestWorld.h"

#include "game/data/Enums.h"

#include <string>

namespace game {
class UiController;
}

// A game test world with the UI's types registered and a view manager whose views go under "Views", a
// 1280x720 canvas.
class UiTestWorld : public GameTestWorld {
protected:
    UiTestWorld();

    // A template for `view` whose root is the named object holding `componentsJson` (a JSON list).
    void WriteView(game::View view, const std::string& componentsJson);

    // The game's own template for `view`, or at a resource path, from the repository's assets.
    void UseShippedView(game::View view);
    void UseShippedTemplate(const std::string& path);

    game::UiController& Views() { return *m_views; }

private:
    game::UiController* m_views = nullptr;
};
