#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

#include <vector>

namespace engine {
class Button;
class RectTransform;
class Text;
class UiImage;
} // namespace engine

namespace game {

// The widgets of the advertisement card and the banner strip, set in the AdCard template.
class AdCardRefs : public engine::Component {
    ENGINE_COMPONENT(AdCardRefs)

public:
    engine::Ref<engine::RectTransform> Card; // the full-screen card, shown while an advertisement plays
    engine::Ref<engine::Button> Body;        // tapping the advertisement
    engine::Ref<engine::UiImage> Picture;    // tinted with the advertised vehicle's or level's colour
    engine::Ref<engine::UiImage> Action;     // the call-to-action plate, tinted the same
    engine::Ref<engine::Text> ActionText;
    engine::Ref<engine::Text> Eyebrow;
    engine::Ref<engine::Text> Headline;
    engine::Ref<engine::Text> Tagline;
    engine::Ref<engine::Text> Details;
    engine::Ref<engine::Text> Badge;               // "AD" or "REWARDED AD"
    engine::Ref<engine::RectTransform> BadgePlate; // sized to the badge's words; the test badge follows it
    engine::Ref<engine::RectTransform> TestBadge;
    engine::Ref<engine::UiImage> CountdownRing; // filled by the share of the advertisement left
    engine::Ref<engine::Text> CountdownText;
    engine::Ref<engine::Text> Hint;
    engine::Ref<engine::UiImage> Progress; // scaled horizontally: a local scale x of 1 is the whole length
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::RectTransform> Banner;
    engine::Ref<engine::Text> BannerText;
    engine::Ref<engine::UiImage> BannerAccent;
    // The vehicles' colours on their advertisements, in shop order, round and round.
    std::vector<engine::Color> VehicleColors;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
