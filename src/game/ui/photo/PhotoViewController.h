#pragma once

#include "game/ui/BaseUiViewController.h"
#include "game/ui/photo/PhotoViewRefs.h"

#include "engine/assets/ComponentRegistry.h"

#include <any>

namespace game {

// Photo mode, opened from the pause view: a small overlay while the free-flight camera frames the
// frozen run. Showing it hands the view to the photo camera; hiding it hands it back to the pause
// framing (a view shown after it sets its own). Its capture button takes the picture, its back button
// returns to the pause view. It listens to no hub event.
class PhotoViewController : public BaseUiViewController<PhotoViewRefs> {
    ENGINE_COMPONENT(PhotoViewController)

public:
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void OnCaptureClicked();
    void OnBackClicked();
    void Listen(bool add);
};

} // namespace game
