#pragma once

#include "engine/render/RenderQuality.h"

#include <string_view>

namespace game {

// The player's render quality, kept under a key of its own as its text ("low 0.5", "auto").
inline constexpr std::string_view kRenderQualityKey = "RenderQuality";

// The stored setting, or the automatic one when none is stored. A stored text that does not read as a
// setting is logged, set aside and read as automatic.
engine::QualitySetting LoadRenderQuality();
void StoreRenderQuality(const engine::QualitySetting& setting);

} // namespace game
