#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace game {

class GenericViewTransition;

// The offer view's widgets, set in its template.
class OfferViewRef : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(OfferViewRef)

public:
    engine::Ref<engine::Button> GetCoins_RewardedButton; // coins for a watched advertisement
    engine::Ref<engine::Button> BackButton;              // uncovers the shop
    engine::Ref<GenericViewTransition> ViewTransition;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
