/*
 * Fills one credits card from a MemberInfo and opens the member's link when the card is clicked.
 * Initialize keeps the link in m_url, which OnPointerClick reads later; before that call a click
 * does nothing.
 */
#include "game/ui/credits/MemberSlot.h"

#include "game/data/TeamConfig.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/platform/AddressOpener.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string_view>

namespace game {
namespace {

// The configuration names pictures by resource path ("Sprites/Credits/SDL"); images name them under
// the sprites folder ("Credits/SDL").
std::string SpriteName(std::string_view picture) {
    constexpr std::string_view kSprites = "Sprites/";
    // Only a leading prefix is cut; other names, the empty one included, pass unchanged.
    return std::string(picture.starts_with(kSprites) ? picture.substr(kSprites.size()) : picture);
}

} // namespace

void MemberSlot::Describe(engine::FieldVisitor& v) {
    // The base class describes its own fields; without this call the visitor would not see them
    // here.
    Selectable::Describe(v);
    v.Field("m_profilePicture", m_profilePicture);
    v.Field("m_nameText", m_nameText);
    v.Field("m_roleText", m_roleText);
    v.Field("m_linkText", m_linkText);
}

void MemberSlot::Initialize(const MemberInfo& info) {
    m_url = info.Url();
    if (m_nameText) {
        m_nameText->Content = info.Name();
    }
    if (m_roleText) {
        m_roleText->Content = info.Role();
    }
    if (m_linkText) {
        m_linkText->Content = info.Url();
    }
    if (m_profilePicture) {
        // Set both ways, so a card initialised again with a picture shows its image once more.
        m_profilePicture->SetEnabled(!info.Picture().empty());
        m_profilePicture->Sprite = SpriteName(info.Picture());
    }
}

void MemberSlot::OnPointerClick(const engine::PointerEventData&) {
    // OnSubmit comes through here too, so a missing link or a disabled card stops both ways in.
    if (!m_url.empty() && IsInteractable()) {
        engine::OpenWebAddress(m_url);
    }
}

} // namespace game
