/*
 * Registers the components for ads, sound, cameras, highlighting and screenshots, and adds the ad
 * settings validator alongside them. Each type is registered by its concrete class.
 */
#include "game/services/PresentationTypes.h"

#include "game/camera/CmCameraController.h"
#include "game/camera/CmFovListner.h"
#include "game/camera/CmPhotoCamera.h"
#include "game/camera/CmStatesHandler.h"
#include "game/services/AdSettingsAsset.h"
#include "game/services/AdsController.h"
#include "game/services/ScreenshotController.h"
#include "game/services/SoundsController.h"
#include "game/services/HighlightController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void RegisterPresentationTypes() {
    engine::ComponentRegistry::Register<AdsController>();
    // This registers no component: it hooks the settings parser into the asset checker, so a bad
    // settings file is reported when assets are checked.
    RegisterAdSettingsCheck();
    engine::ComponentRegistry::Register<SoundsController>();
    engine::ComponentRegistry::Register<CmStatesHandler>();
    engine::ComponentRegistry::Register<CmCameraController>();
    engine::ComponentRegistry::Register<CmFovListner>();
    engine::ComponentRegistry::Register<CmPhotoCamera>();
    engine::ComponentRegistry::Register<HighlightController>();
    engine::ComponentRegistry::Register<ScreenshotController>();
}

} // namespace game
