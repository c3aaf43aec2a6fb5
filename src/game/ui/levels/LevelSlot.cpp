/*
 * Fills one entry of the level list from a level record and ties it to the event hub. A press on
 * the button goes out as a ClickLevel event, and the mark of the chosen level changes only when
 * that event comes back through OnClickLevel. The widgets are optional, and each is tested before
 * use.
 */
#include "game/ui/levels/LevelSlot.h"

#include "game/core/Events.h"
#include "game/data/LevelData.h"
#include "game/ui/ThumbnailSprite.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cstddef>

namespace game {

void LevelSlot::Describe(engine::FieldVisitor& v) {
    v.Field("m_thumbnail", m_thumbnail);
    v.Field("m_levelText", m_levelText);
    v.Field("m_nameText", m_nameText);
    v.Field("m_selectedState", m_selectedState);
    v.Field("m_lockedAdState", m_lockedAdState);
    v.Field("m_stars", m_stars);
    v.Field("m_button", m_button);
}

void LevelSlot::OnEnable() {
    Subscribe(true);
}

void LevelSlot::OnDisable() {
    Subscribe(false);
}

void LevelSlot::Subscribe(bool add) {
    Events::OnClickLevel.SetSubscribed({this, &LevelSlot::OnClickLevel}, add);
    if (m_button && add) {
        m_button->OnClick += {this, &LevelSlot::OnPointerClick};
    } else if (m_button) {
        m_button->OnClick -= {this, &LevelSlot::OnPointerClick};
    }
}

// Keeps a pointer to the record, not a copy, so the record has to outlive the slot.
void LevelSlot::Initialize(const LevelData& data) {
    Level = &data;
    if (m_thumbnail) {
        m_thumbnail->Sprite = ThumbnailSprite(data.Thumbnail);
    }
    if (m_selectedState) {
        m_selectedState->SetActive(data.IsSelected());
    }
    if (m_lockedAdState) {
        m_lockedAdState->SetActive(data.IsLocked());
    }
    if (m_levelText) {
        m_levelText->Content = data.BaseKey();
    }
    if (m_nameText) {
        m_nameText->Content = data.LevelName;
    }
    // A locked level shows no stars, whatever was stored for it.
    const std::size_t lit =
        data.IsUnlocked() ? static_cast<std::size_t>(std::max(0, data.GetStarsCount())) : 0;
    // Both limits matter: with 3 star widgets, a count of 5 lights 3 and a count of 2 lights the
    // first two. The max with 0 above keeps a negative count from turning into a huge unsigned
    // number.
    for (std::size_t i = 0; i < m_stars.size() && i < lit; ++i) {
        if (m_stars[i]) {
            m_stars[i]->GetGameObject().SetActive(true);
        }
    }
}

void LevelSlot::OnClickLevel(const LevelData& data) {
    // Each subscribed slot hears the same event, so the picked one turns its mark on and the
    // others turn theirs off. Levels are compared by key, not by address.
    if (Level && m_selectedState) {
        m_selectedState->SetActive(data.BaseKey() == Level->BaseKey());
    }
}

void LevelSlot::OnPointerClick() {
    if (Level) {
        Events::ClickLevel(*Level);
    }
}

} // namespace game
