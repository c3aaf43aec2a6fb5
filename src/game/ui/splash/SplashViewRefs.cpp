/*
 * Binds the transition and loading bar that SplashViewController requires when it shows the
 * splash.
 */
#include "game/ui/splash/SplashViewRefs.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/UiImage.h"

namespace game {

void SplashViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("Transition", Transition);
    v.Field("LoadingBar", LoadingBar);
}

} // namespace game
