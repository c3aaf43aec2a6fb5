#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace game {

// Switches a panel between a minimised layout (its "locked" face) and a maximised one (its "unlocked"
// face): the panel and its preview picture move to the layout of a target rectangle set in the
// template while the faces cross-fade. Switches run on real time and replace one another from
// wherever the last one got to.
class ProgressViewTransition : public engine::Component {
    ENGINE_COMPONENT(ProgressViewTransition)

public:
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.25f;

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void Maximize();
    void Minimize();
    bool Minimized() const { return m_minimized; }

private:
    struct Layout {
        engine::RectTransform* Panel;
        engine::RectTransform* Preview;
        engine::CanvasGroup* Shown;
        engine::CanvasGroup* Hidden;
    };

    void Switch(const Layout& to);
    void OnShowButtonClicked();

    engine::Ref<engine::Button> m_showButton;
    engine::Ref<engine::RectTransform> m_preview;
    // Layout targets only, each beside what it lays out (the panel, or the preview inside it).
    engine::Ref<engine::RectTransform> m_maximizedState;
    engine::Ref<engine::RectTransform> m_minimizedState;
    engine::Ref<engine::RectTransform> m_maximizedPreviewState;
    engine::Ref<engine::RectTransform> m_minimizedPreviewState;
    engine::Ref<engine::CanvasGroup> m_lockedGroup; // shown while minimised
    engine::Ref<engine::CanvasGroup> m_unlockedGroup;
    engine::Sequence m_tween;
    bool m_minimized = true; // turned over by the show button only
};

} // namespace game
