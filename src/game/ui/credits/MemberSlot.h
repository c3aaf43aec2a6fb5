#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine {
class Text;
class UiImage;
} // namespace engine

namespace game {

class MemberInfo;

// One card of the credits: who (or what) made the game possible, what they do for it, and their link,
// opened in the desktop's browser when the card is touched (or pressed with Enter or A).
class MemberSlot : public engine::Selectable, public engine::PointerClickHandler {
    ENGINE_COMPONENT(MemberSlot)

public:
    engine::Ref<engine::UiImage> m_profilePicture; // switched off for a member without a picture
    engine::Ref<engine::Text> m_nameText;
    engine::Ref<engine::Text> m_roleText;
    engine::Ref<engine::Text> m_linkText; // optional: shows the link, empty without one
    std::string m_url;

    void Describe(engine::FieldVisitor& v) override;

    void Initialize(const MemberInfo& info);
    void OnPointerClick(const engine::PointerEventData& data) override;
    void OnSubmit() override { OnPointerClick({}); }
};

} // namespace game
