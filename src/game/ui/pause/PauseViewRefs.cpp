/*
 * Names the pause view's four buttons and its transition to a field visitor; the strings equal the
 * member names, so rename both together.
 */
#include "game/ui/pause/PauseViewRefs.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace game {

void PauseViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("HomeButton", HomeButton);
    v.Field("PhotoButton", PhotoButton);
    v.Field("ResumeButton", ResumeButton);
    v.Field("GalleryButton", GalleryButton);
    v.Field("ViewTransition", ViewTransition);
}

} // namespace game
