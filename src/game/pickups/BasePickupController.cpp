#include "game/pickups/BasePickupController.h"

#include "game/data/PowerupsContainer.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/OffscreenIndicator.h"

#include <string_view>

namespace game {
namespace {

// Records name icons by resource path ("Sprites/Icons/Health"); the UI's sprite library by the name
// under its Sprites folder ("Icons/Health"), or a built-in shape.
std::string_view SpriteName(std::string_view resourcePath) {
    constexpr std::string_view kFolder = "Sprites/";
    return resourcePath.starts_with(kFolder) ? resourcePath.substr(kFolder.size()) : resourcePath;
}

} // namespace

void BasePickupController::Describe(engine::FieldVisitor& v) {
    v.Field("m_indicator", m_indicator);
}

void BasePickupController::DressIndicator(const PowerupConfig& config) {
    if (m_indicator) {
        m_indicator->OffScreenSprite = SpriteName(config.GetHighlightIcon());
        m_indicator->Color = config.GetColor();
    }
}

} // namespace game
