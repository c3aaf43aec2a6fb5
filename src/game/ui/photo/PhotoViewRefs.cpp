/*
 * Names the photo overlay's transition and two buttons to a field visitor, under strings equal to
 * the member names.
 */
#include "game/ui/photo/PhotoViewRefs.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace game {

void PhotoViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("ViewTransition", ViewTransition);
    v.Field("CaptureButton", CaptureButton);
    v.Field("BackButton", BackButton);
}

} // namespace game
