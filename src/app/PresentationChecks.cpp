/*
 * Adds sprite and font checks to the engine's asset checker. Each check tries to load the real
 * thing and turns an exception into a line in the report, so one bad item does not hide the rest.
 */
#include "app/PresentationChecks.h"

#include "engine/assets/AssetChecker.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/SpriteLibrary.h"

namespace app {
namespace {

void CheckSprite(const std::filesystem::path& file, engine::AssetReport& report) {
    try {
        engine::SpriteLibrary::Load(file);
    } catch (const std::exception& e) {
        report.Errors.push_back(file.string() + ": not a readable PNG image (" + e.what() + ")");
    }
}

void CheckFonts(engine::AssetReport& report) {
    engine::GlyphAtlas atlas;
    for (engine::FontStyle style : {engine::FontStyle::Normal, engine::FontStyle::Bold}) {
        // The try sits inside the loop so that a missing normal font still lets the bold one be
        // checked.
        try {
            engine::Font font(engine::FontLibrary::FindFontFile(engine::FontLibrary::FileName(style),
                                                                engine::FontLibrary::SearchFolders()),
                              atlas);
        } catch (const std::exception& e) {
            report.Errors.push_back(std::string("fonts: ") + e.what());
        }
    }
}

} // namespace

void RegisterPresentationChecks() {
    engine::AssetChecker::RegisterFiles("Sprites", ".png", &CheckSprite);
    engine::AssetChecker::RegisterExtraCheck(&CheckFonts);
}

} // namespace app
