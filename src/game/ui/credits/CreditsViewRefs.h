#pragma once

#include "game/data/Resource.h"
#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class GenericViewTransition;
class MemberSlot;

// The credits view's widgets, set in its template. The studio's page buttons are optional: a button
// the template leaves out has no listener.
class CreditsViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(CreditsViewRefs)

public:
    engine::Ref<engine::Text> StudioText;
    engine::Ref<engine::Button> ReturnButton; // back to the settings view
    engine::Ref<GenericViewTransition> ViewTransition;
    engine::Ref<engine::RectTransform> SlotsContainer; // the member cards go under it
    Resource<MemberSlot> MemberSlotPrefab;             // one member card
    engine::Ref<engine::Button> YouTubeButton;
    engine::Ref<engine::Button> DiscordButton;
    engine::Ref<engine::Button> LinkedInButton;
    engine::Ref<engine::Button> TwitterButton;
    engine::Ref<engine::Button> FacebookButton;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
