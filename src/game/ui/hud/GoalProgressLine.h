#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

struct GoalProgress;

// The HUD's small line saying how far the run is towards its level's goal ("Goal: destroy 20
// pursuers  7/20"). It follows the goal tracker's announcements while the HUD is up and asks for the
// whole state whenever the HUD comes back; a run without a goal hides the line's panel.
class GoalProgressLine : public engine::Component {
    ENGINE_COMPONENT(GoalProgressLine)

public:
    static constexpr const char* kMetText = "Goal complete!";

    engine::Ref<engine::GameObject> m_panel; // the background and the text, hidden without a goal
    engine::Ref<engine::Text> m_text;

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGoalProgressChanged(const GoalProgress& progress);
};

} // namespace game
