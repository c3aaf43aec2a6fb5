#pragma once

#include <string>
#include <string_view>

namespace engine {
class FieldVisitor;
}

namespace game {

// Short texts for large numbers ("12K", "1,234K", "12M").
class RoundingNumbers {
public:
    static constexpr std::string_view kTypeName = "RoundingNumbers";

    void Describe(engine::FieldVisitor&) {}
    void Initialize();

    // Thousands and millions are whole (the division truncates), so "0.#" never shows a decimal.
    std::string GetRounded(int value) const;
};

} // namespace game
