#include "dev/DevelopmentHud.h"

#include "game/core/Events.h"
#include "game/ui/UiController.h"
#include "game/ui/hud/HudViewData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace dev {
namespace {

using game::Delegate;
using game::Events;
using game::HudViewData;

const HudViewData kSample(1250, 80.0f, 45.0f, 3);

// Plays the parts of the game the HUD talks to: answers its questions with the sample and reports
// what its controls raise.
class DevelopmentHudStandIn : public engine::Component {
public:
    void OnEnable() override { Listen(true); }
    void OnDisable() override { Listen(false); }

private:
    int Scores() { return kSample.Scores; }
    float Health() { return kSample.Health; }
    float Armour() { return kSample.Armour; }
    int HeatLevel() { return kSample.Heat - 1; } // the hub's levels count from 0
    void Left(bool down) { Report("LeftButtonDown", down); }
    void Right(bool down) { Report("RightButtonDown", down); }
    void Pause() { engine::Log::Debug("Development HUD: GamePause"); }
    void Lose() { engine::Log::Debug("Development HUD: GameLose"); }
    static void Report(const char* event, bool down) {
        engine::Log::Debug("Development HUD: {}({})", event, down ? "true" : "false");
    }

    // The delegates hold a plain pointer to this component, so whatever is added on enable has to
    // be taken off on disable. A new subscription belongs here, where both directions share one
    // list.
    void Listen(bool add) {
        Events::OnGetScores.SetSubscribed({this, &DevelopmentHudStandIn::Scores}, add);
        Events::OnGetPlayerHealth.SetSubscribed({this, &DevelopmentHudStandIn::Health}, add);
        Events::OnGetPlayerArmour.SetSubscribed({this, &DevelopmentHudStandIn::Armour}, add);
        Events::OnGetHeatLevel.SetSubscribed({this, &DevelopmentHudStandIn::HeatLevel}, add);
        Events::OnLeftButtonDown.SetSubscribed({this, &DevelopmentHudStandIn::Left}, add);
        Events::OnRightButtonDown.SetSubscribed({this, &DevelopmentHudStandIn::Right}, add);
        const Delegate<void()> pause(this, &DevelopmentHudStandIn::Pause);
        const Delegate<void()> lose(this, &DevelopmentHudStandIn::Lose);
        // Removal works by building an equal delegate, from the same object and method, and
        // subtracting it.
        Events::OnGamePause = add ? Events::OnGamePause + pause : Events::OnGamePause - pause;
        Events::OnGameLose = add ? Events::OnGameLose + lose : Events::OnGameLose - lose;
    }
};

} // namespace

void ShowDevelopmentHud(engine::World& world) {
    engine::GameObject& ui = world.CreateGameObject("DevelopmentUi");
    world.DontDestroyOnLoad(ui);
    auto& canvas = ui.AddComponent<engine::Canvas>();
    canvas.SortingOrder = 10;
    engine::GameObject& views = world.CreateGameObject("Views", &ui.GetTransform());
    auto& area = views.AddComponent<engine::RectTransform>();
    // Anchors in opposite corners with no extra size stretch the container over its whole parent.
    area.AnchorMin = {0.0f, 0.0f};
    area.AnchorMax = {1.0f, 1.0f};
    area.SizeDelta = {0.0f, 0.0f};
    ui.AddComponent<DevelopmentHudStandIn>();
    // The container has to be set before ShowView below, because the view manager puts the views
    // in it.
    ui.AddComponent<game::UiController>().ViewsContainer = &views.GetTransform();
    Events::ShowView(game::View::HUD, false, kSample);
}

} // namespace dev
