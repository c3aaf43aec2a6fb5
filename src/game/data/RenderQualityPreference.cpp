/*
 * Loads and stores the render quality as text through Prefs, falling back to automatic when the
 * text cannot be parsed.
 */
#include "game/data/RenderQualityPreference.h"

#include "game/data/Prefs.h"

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

#include <stdexcept>

namespace game {

engine::QualitySetting LoadRenderQuality() {
    const std::string text = Prefs::GetString(kRenderQualityKey, "auto");
    try {
        return engine::ParseQualitySetting(text);
    } catch (const std::invalid_argument& e) {
        engine::Log::Warning("preference \"{}\": {}; it is set aside and the quality is chosen automatically",
                             kRenderQualityKey, e.what());
        // Prefs only checks that the value is a text, so one that fails to parse as a setting must
        // be set aside here.
        engine::PreferenceStore::Current().SetAside(kRenderQualityKey, e.what());
        return {};
    }
}

void StoreRenderQuality(const engine::QualitySetting& setting) {
    Prefs::SetString(kRenderQualityKey, engine::FormatQualitySetting(setting));
}

} // namespace game
