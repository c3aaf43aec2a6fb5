#pragma once

#include "game/ui/BaseUiViewController.h"
#include "game/ui/MenuKeys.h"
#include "game/ui/pause/PauseViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Routine.h"

#include <any>

namespace game {

// Shown by the game flow while a run is paused (time stands still, so its animations run on real
// time): resume, leave for the home view, or open photo mode. The pause key that paused the run (P or
// the controller's Start) and the back key (Escape or B) resume it too.
class PauseViewController : public BaseUiViewController<PauseViewRefs> {
    ENGINE_COMPONENT(PauseViewController)

public:
    // The argument is not used.
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void Update() override;

private:
    void OnHomeClicked();
    void OnGalleryClicked();
    void OnPhotoClicked();
    void OnResumeClicked();
    void OnResumeKey();
    engine::Routine ResumeAtEndOfFrame();
    void Listen(bool add);

    BackKeyGate m_keys{View::Pause};
};

} // namespace game
