#include "game/ui/splash/SplashViewController.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/VectorMath.h"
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

// The splash goes with the scene it replaces, so the wait for the new scene belongs to the world.
// The waits' predicates hold plain pointers (see ARCHITECTURE.md, Routines).
engine::Routine CallBackOnceIn(std::shared_ptr<engine::SceneLoadOperation> operation,
                               std::function<void()> callback) {
    const engine::SceneLoadOperation* waited = operation.get(); // kept alive by `operation`
    co_await engine::Wait::Until([waited] { return waited->IsDone(); });
    if (!operation->Failed() && callback) { // the scene manager has reported a failed load
        callback();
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
    GetWorld().StartRoutine(CallBackOnceIn(std::move(operation), showData.Callback));
}

} // namespace game
