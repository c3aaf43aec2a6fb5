#include "game/services/HighlightController.h"

#include "game/core/Events.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/render/HighlightManager.h"
#include "engine/render/Highlighter.h"

namespace game {

void HighlightController::Describe(engine::FieldVisitor& v) {
    v.Field("m_highlighter", m_highlighter);
}

void HighlightController::OnEnable() {
    Subscribe(true);
}

void HighlightController::OnDisable() {
    Subscribe(false);
}

void HighlightController::Subscribe(bool add) {
    const Delegate<void()> start(this, &HighlightController::OnGameStart);
    Events::OnGameStart = add ? Events::OnGameStart + start : Events::OnGameStart - start;
    Events::OnGameContinueRewarded =
        add ? Events::OnGameContinueRewarded + start : Events::OnGameContinueRewarded - start;
}

// A second start inside the set-up runs a second routine beside the first; both end the same way.
void HighlightController::OnGameStart() {
    StartRoutine(SetupHighlighter());
}

// The depth mask is flipped off and on again on separate frames so the outlines are rebuilt against
// the scene as it is now.
engine::Routine HighlightController::SetupHighlighter() {
    engine::HighlightManager& manager = engine::HighlightManager::Instance();
    if (m_highlighter) {
        m_highlighter->CollectChildRenderers();
    } else {
        engine::Log::Error("{}: m_highlighter is not set, so no object of its own is outlined", DebugName());
    }
    manager.SetDepthMask(true);
    manager.ResetAll();
    co_await engine::Wait::Seconds(kStepSeconds);
    manager.SetDepthMask(false);
    co_await engine::Wait::Seconds(kStepSeconds);
    manager.SetDepthMask(true);
    co_await engine::Wait::Seconds(kStepSeconds);
    manager.RefreshRenderers();
    manager.SetEnabled(true);
}

} // namespace game
