#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
} // namespace engine

namespace game {

struct LevelData;

// One level in the levels view's list: thumbnail, name, lock mark, earned stars and the mark of the
// chosen level. A touch on it (or Enter on its focused button) picks the level through the hub.
class LevelSlot : public engine::Component {
    ENGINE_COMPONENT(LevelSlot)

public:
    engine::Ref<engine::UiImage> m_thumbnail;
    engine::Ref<engine::Text> m_levelText; // optional: the level's resource path
    engine::Ref<engine::Text> m_nameText;  // optional: the level's display name
    engine::Ref<engine::GameObject> m_selectedState;
    engine::Ref<engine::GameObject> m_lockedAdState;
    std::vector<engine::Ref<engine::UiImage>> m_stars; // in order, lit from the first
    engine::Ref<engine::Button> m_button;              // the slot's touch area and key focus

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void Initialize(const LevelData& data);
    // The level shown; null until Initialize.
    const LevelData* GetData() const { return Level; }

private:
    void OnClickLevel(const LevelData& data);
    void OnPointerClick();
    void Subscribe(bool add);

    const LevelData* Level = nullptr; // the catalogue's record, which lives as long as the game
};

} // namespace game
