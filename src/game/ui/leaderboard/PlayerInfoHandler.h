#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

// One row of the leaderboard: who and how many points, both set in the row's template.
class PlayerInfoHandler : public engine::Component {
    ENGINE_COMPONENT(PlayerInfoHandler)

public:
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Text> playerScoreText;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
