#include "game/ui/hud/GoalProgressLine.h"

#include "game/core/Events.h"
#include "game/data/LevelGoal.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void GoalProgressLine::Describe(engine::FieldVisitor& v) {
    v.Field("m_panel", m_panel);
    v.Field("m_text", m_text);
}

void GoalProgressLine::OnEnable() {
    Events::OnGoalProgressChanged.Subscribe({this, &GoalProgressLine::OnGoalProgressChanged});
    // Without a tracker in the scene there is no goal to show.
    OnGoalProgressChanged(Events::OnGetGoalProgress.HasSubscribers() ? Events::GetGoalProgress()
                                                                     : GoalProgress{});
}

void GoalProgressLine::OnDisable() {
    Events::OnGoalProgressChanged.Unsubscribe({this, &GoalProgressLine::OnGoalProgressChanged});
}

// Written into the text's own string, which keeps its capacity: a survival clock changes it every second.
void GoalProgressLine::OnGoalProgressChanged(const GoalProgress& progress) {
    if (m_panel) {
        m_panel->SetActive(progress.Goal != nullptr);
    }
    if (!m_text || !progress.Goal) {
        return;
    }
    std::string& line = m_text->Content;
    line.clear();
    if (progress.Met) {
        line += kMetText;
    } else {
        progress.Goal->AppendProgress(progress.Reached, line);
    }
}

} // namespace game
