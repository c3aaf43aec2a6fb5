#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class GenericViewTransition;
class ItemPreviewHandler;

// The shop view's widgets, set in its template.
class ShopViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(ShopViewRefs)

public:
    engine::Ref<ItemPreviewHandler> PreviewHandler; // works on its own; named for the template's reader
    engine::Ref<engine::Button> ReturnButton;
    engine::Ref<GenericViewTransition> ViewTransition;
    engine::Ref<engine::Text> CoinsText;
    engine::Ref<engine::Text> TotalScoreText;
    engine::Ref<engine::RectTransform> ItemsContainer;
    std::string ItemSlotPrefab; // resource path of the slot template (an ItemSlot at its root)

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
