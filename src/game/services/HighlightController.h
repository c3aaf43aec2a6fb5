#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Highlighter;
}

namespace game {

// Re-arms the outline highlighting at the start of every run and after a rewarded continue, so the
// outlines match the objects present then; the wreck switched the manager off and this switches it on.
class HighlightController : public engine::Component {
    ENGINE_COMPONENT(HighlightController)

public:
    static constexpr double kStepSeconds = 0.25; // game time between the set-up steps

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStart();
    engine::Routine SetupHighlighter();
    void Subscribe(bool add);

    engine::Ref<engine::Highlighter> m_highlighter;
};

} // namespace game
