#include "game/data/RoundingNumbers.h"

#include "engine/core/Log.h"
#include "engine/math/NumberFormat.h"

namespace game {

void RoundingNumbers::Initialize() {
    engine::Log::Info("RoundingNumbers ---> Initialized.");
}

std::string RoundingNumbers::GetRounded(int value) const {
    if (value < 1'000) {
        return engine::FormatNumber(value, "#,0");
    }
    if (value < 100'000) {
        return engine::FormatNumber(value / 1'000, "0.#") + "K";
    }
    if (value < 10'000'000) {
        return engine::FormatNumber(value / 1'000, "#,0") + "K";
    }
    if (value < 100'000'000) {
        return engine::FormatNumber(value / 1'000'000, "0.#") + "M";
    }
    return engine::FormatNumber(value / 1'000'000, "#,0") + "M";
}

} // namespace game
