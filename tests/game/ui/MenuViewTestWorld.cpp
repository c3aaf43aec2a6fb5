/*
 * Runs the game's menu views for tests against real score and advertising parts. The constructor
 * points the asset root at the repository's assets, creates both parts and starts the advertising;
 * the helpers then show views, press buttons, tap keys and read or set the coins through
 * game::Events. A view has to be requested and given frames before ShownView can return it.
 */
#include "game/ui/MenuViewTestWorld.h"

#include "game/core/Events.h"
#include "game/core/ScoresController.h"
#include "game/services/AdsController.h"
#include "game/ui/UiController.h"

#include "engine/assets/AssetRoot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

MenuViewTestWorld::MenuViewTestWorld() {
    engine::AssetRoot::Set(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets");
    Create("Scores").AddComponent<game::ScoresController>();
    AdsPart = &Create("Ads");
    AdsPart->AddComponent<game::AdsController>();
    // Raised only after AdsController has been added, so the part is there when the event goes
    // out.
    game::Events::DoInitAds();
}

void MenuViewTestWorld::ShowFully(game::View view) {
    game::Events::ShowView(view);
    Frames(3);
    Seconds(1.1);
    Hub.Calls.clear();
}

game::BaseUiViewController<void>& MenuViewTestWorld::ShownView(game::View view) {
    game::BaseUiViewController<void>* shown = Views().GetCachedViewController(view);
    if (!shown) {
        throw std::logic_error("the view's template has not arrived");
    }
    return *shown;
}

bool MenuViewTestWorld::Press(engine::Button& button) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable()) {
        return false;
    }
    button.OnSubmit();
    return true;
}

bool MenuViewTestWorld::Active(const engine::GameObject* mark) {
    return mark && mark->ActiveInHierarchy();
}

void MenuViewTestWorld::TapKey(engine::Key key) {
    if (!m_keys) {
        // Made at the first tap and kept for later ones.
        m_keys = std::make_unique<engine::ScriptedInput>(TheWorld->Service<engine::InputSystem>());
    }
    // With FrameCount at 10 the tap is set for frame 11.
    m_keys->Tap(key, TheWorld->GetClock().FrameCount + 1);
    Frames(2);
}

void MenuViewTestWorld::SetCoins(int coins) {
    game::Events::SetValue(game::Value::Coin, coins);
}

int MenuViewTestWorld::Coins() {
    return game::Events::GetValue(game::Value::Coin);
}
