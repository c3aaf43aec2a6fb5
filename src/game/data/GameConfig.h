#pragma once

#include <string_view>

namespace engine {
class FieldVisitor;
}

namespace game {

// General game settings; it has none yet, and its start-up only reports in.
class GameConfig {
public:
    static constexpr std::string_view kTypeName = "GameConfig";

    void Describe(engine::FieldVisitor&) {}
    void Initialize();
};

} // namespace game
