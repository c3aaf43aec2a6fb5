#include "game/ui/splash/SplashViewController.h"

#include "game/ui/GenericViewTransition.h"
#include "game/ui/ViewAnimation.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/VectorMath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace game {
namespace {

// Two decimals, halves to even (the default rounding mode).
float RoundToHundredths(float value) {
    return std::nearbyint(value * 100.0f) / 100.0f;
}

// Once the new scene is in: the callback, then the splash leaves over the new scene's first view and
// its canvas goes. The routine belongs to the world, as the splash's own scene is gone by then; its
// wait holds a plain pointer (see ARCHITECTURE.md on routines).
engine::Routine HandOver(std::shared_ptr<engine::SceneLoadOperation> operation,
                         std::function<void()> callback, engine::Ref<SplashViewController> splash,
                         engine::Ref<engine::GameObject> canvas) {
    const engine::SceneLoadOperation* waited = operation.get(); // kept alive by `operation`
    co_await engine::Wait::Until([waited] { return waited->IsDone(); });
    if (operation->Failed()) {
        co_return; // the scene manager has said why; the splash stays up
    }
    if (callback) {
        callback();
    }
    if (splash) {
        splash->Hide({});
    }
    co_await engine::Wait::Realtime(ViewAnimation::kSeconds);
    if (canvas) {
        engine::World::Current().Destroy(*canvas);
    }
}

} // namespace

void SplashViewController::Show(const std::any& data) {
    const auto* splash = std::any_cast<SplashData>(&data);
    if (!splash) {
        throw std::invalid_argument(DebugName() + ": Show needs a SplashData naming the scene to load");
    }
    showData = *splash;
    Refs().Require(Refs().LoadingBar, "LoadingBar").GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    StartRoutine(LoadScene());
    Refs().Require(Refs().Transition, "Transition").Show(true);
}

void SplashViewController::Hide(const std::any&) {
    Refs().Require(Refs().Transition, "Transition").Hide(true);
}

engine::Routine SplashViewController::LoadScene() {
    m_operation = GetWorld().Service<engine::SceneManager>().LoadSceneAsync(showData.SceneName);
    const std::shared_ptr<engine::SceneLoadOperation> operation = m_operation;
    const engine::SceneLoadOperation* waited = operation.get(); // kept alive by `operation`
    co_await engine::Wait::Until([waited] { return waited->Progress() >= kLoadedProgress; });
    operation->SetAllowActivation(false);
}

void SplashViewController::Update() {
    if (!m_operation) {
        return;
    }
    if (m_operation->Failed()) {
        m_operation.reset(); // the scene manager names the scene and what was wrong
        return;
    }
    engine::UiImage& bar = Refs().Require(Refs().LoadingBar, "LoadingBar");
    MoveBar(bar, m_operation->Progress());
    if (RoundToHundredths(bar.GetTransform().LocalScale().x) >= 1.0f) {
        LetTheSceneIn();
    }
}

// Straight towards the load's progress plus the lead, never faster than kFillPerSecond.
void SplashViewController::MoveBar(engine::UiImage& bar, float progress) {
    engine::Transform& transform = bar.GetTransform();
    const engine::Vector3 target{std::clamp(progress + kLead, 0.0f, 1.0f), 1.0f, 1.0f};
    transform.SetLocalScale(
        engine::MoveTowards(transform.LocalScale(), target, engine::Time::DeltaTime() * kFillPerSecond));
}

void SplashViewController::LetTheSceneIn() {
    std::shared_ptr<engine::SceneLoadOperation> operation = std::move(m_operation);
    m_operation.reset();
    operation->SetAllowActivation(true);
    engine::GameObject& canvas = KeepAcrossTheLoad();
    GetWorld().StartRoutine(HandOver(std::move(operation), showData.Callback, this, &canvas));
}

// The view moves onto a canvas of its own, drawn over the next scene's views and kept across the load.
engine::GameObject& SplashViewController::KeepAcrossTheLoad() {
    engine::World& world = GetWorld();
    engine::GameObject& canvas = world.CreateGameObject("SplashCanvas");
    canvas.AddComponent<engine::Canvas>().SortingOrder = kSortingOrder;
    GetTransform().SetParent(&canvas.GetTransform(), false);
    world.DontDestroyOnLoad(canvas);
    return canvas;
}

} // namespace game
