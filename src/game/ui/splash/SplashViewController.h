#pragma once

#include "game/core/FlowViewData.h"
#include "game/ui/BaseUiViewController.h"
#include "game/ui/splash/SplashViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Routine.h"

#include <any>
#include <memory>

namespace engine {
class GameObject;
class SceneLoadOperation;
} // namespace engine

namespace game {

// The first thing a start shows after consent: loads the scene it is given in the background, in
// place of the current one, behind a bar that fills at most a third of its width per second and runs
// up to 0.2 ahead of the load. The loaded scene waits until the bar is full; then it may come in, and
// once it is there the caller's callback runs (so whatever the callback asks for finds the new scene's
// parts listening). The splash itself is kept across the load on a canvas of its own, leaves over the
// new scene's first view and then goes with that canvas. It listens to no hub event.
class SplashViewController : public BaseUiViewController<SplashViewRefs> {
    ENGINE_COMPONENT(SplashViewController)

public:
    static constexpr float kFillPerSecond = 1.0f / 3.0f; // of the bar's width, game time
    static constexpr float kLead = 0.2f;                 // how far the bar may run ahead of the load
    static constexpr float kLoadedProgress = 0.9f;       // a load's progress while it waits to come in
    static constexpr int kSortingOrder = 11;             // over the views of the scenes (10)

    SplashData showData; // of the last show

    // `data` must be a SplashData.
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
    void Update() override;

    // The load under way until the bar is full; null before and after.
    const engine::SceneLoadOperation* Operation() const { return m_operation.get(); }

private:
    engine::Routine LoadScene();
    void MoveBar(engine::UiImage& bar, float progress);
    void LetTheSceneIn();
    engine::GameObject& KeepAcrossTheLoad();

    std::shared_ptr<engine::SceneLoadOperation> m_operation;
};

} // namespace game
