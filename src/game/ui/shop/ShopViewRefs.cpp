/*
 * Binds the shop view's widget references to field names, so that ShopViewController can reach
 * them through Refs().
 */
#include "game/ui/shop/ShopViewRefs.h"

#include "game/ui/GenericViewTransition.h"
#include "game/ui/shop/ItemPreviewHandler.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void ShopViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("PreviewHandler", PreviewHandler);
    v.Field("ReturnButton", ReturnButton);
    v.Field("ViewTransition", ViewTransition);
    v.Field("CoinsText", CoinsText);
    v.Field("TotalScoreText", TotalScoreText);
    v.Field("ItemsContainer", ItemsContainer);
    // A path string, not a widget reference; the controller loads the slot template from it.
    v.AssetField("ItemSlotPrefab", ItemSlotPrefab);
}

} // namespace game
