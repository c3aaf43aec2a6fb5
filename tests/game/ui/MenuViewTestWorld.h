#pragma once

#include "game/core/HubSpy.h"
#include "game/ui/UiTestWorld.h"

#include "game/data/Enums.h"
#include "game/ui/BaseUiViewController.h"

#include "engine/input/Key.h"
#include "engine/input/ScriptedInput.h"

#include <memory>

namespace engine {
class Button;
class GameObject;
} // namespace engine

// A view manager showing the game's own view templates (from the shipped assets), with the real
// score keeper answering the stored values, the real advertising part over the scripted ad network,
// and a spy on the hub's traffic. Catalogues are the test's own (see ConfigSamples).
class MenuViewTestWorld : public UiTestWorld {
protected:
    MenuViewTestWorld();

    // Shows the view, lets its template and its slots arrive and its enter animation end; the hub's
    // traffic so far is forgotten.
    void ShowFully(game::View view);
    // The view's one instance, shown or not.
    game::BaseUiViewController<void>& ShownView(game::View view);
    // A press of Enter on the button, as the keys or a controller give it; false when the button
    // could not take it (inactive, or not interactable).
    static bool Press(engine::Button& button);
    static bool Active(const engine::GameObject* mark);
    // A key tapped for one frame, then a frame for what it does.
    void TapKey(engine::Key key);
    void SetCoins(int coins);
    int Coins();

    HubSpy Hub;
    engine::GameObject* AdsPart = nullptr; // switched off, it answers no request for an advertisement

private:
    std::unique_ptr<engine::ScriptedInput> m_keys;
};
