/*
 * Turns an int into a short text by testing ascending limits, so the first limit above the value
 * picks the unit.
 */
#include "game/data/RoundingNumbers.h"

#include "engine/core/Log.h"
#include "engine/math/NumberFormat.h"

namespace game {

void RoundingNumbers::Initialize() {
    engine::Log::Info("RoundingNumbers ---> Initialized.");
}

std::string RoundingNumbers::GetRounded(int value) const {
    // Negative values of any size also end here and are written in full.
    if (value < 1'000) {
        return engine::FormatNumber(value, "#,0");
    }
    // Whole thousands and millions: the divisions truncate on purpose.
    const int thousands = value / 1'000;
    const int millions = value / 1'000'000;
    if (value < 100'000) {
        return engine::FormatNumber(thousands, "0.#") + "K";
    }
    // 1,234,567 stops here as "1,234K"; 12,345,678 goes on to the next limit and becomes "12M".
    if (value < 10'000'000) {
        return engine::FormatNumber(thousands, "#,0") + "K";
    }
    if (value < 100'000'000) {
        return engine::FormatNumber(millions, "0.#") + "M";
    }
    return engine::FormatNumber(millions, "#,0") + "M";
}

} // namespace game
