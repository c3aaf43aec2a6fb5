/*
 * Fills the program-wide slots for screenshot places, address opener and share sheet on
 * construction and empties them on destruction, so the object must live as long as the game uses
 * them.
 */
#include "app/DesktopServices.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "game/services/ScreenshotController.h"

#include <exception>
#include <utility>

namespace app {

// A folder that cannot be found leaves screenshots unsaved (each attempt says so) rather than stopping
// the game.
DesktopServices::DesktopServices(const std::optional<std::filesystem::path>& dataDir, bool windowed) {
    game::ScreenshotController::Places places;
    try {
        places.SaveFolder = engine::PicturesFolder(dataDir);
        places.ShareFolder = engine::CacheFolder(dataDir);
    } catch (const std::exception& e) {
        engine::Log::Error("screenshots will not be saved in this run: {}", e.what());
    }
    if (windowed) {
        engine::AddressOpener::SetCurrent(&m_opener);
        // Reads the save folder before SetPlaces below moves `places` away; without a folder no
        // share sheet is made.
        if (!places.SaveFolder.empty()) {
            m_shareSheet = std::make_unique<engine::DesktopShareSheet>(places.SaveFolder);
            engine::ShareSheet::SetCurrent(m_shareSheet.get());
        }
    }
    game::ScreenshotController::SetPlaces(std::move(places));
}

DesktopServices::~DesktopServices() {
    game::ScreenshotController::SetPlaces({});
    // The slots point at this object's members, so they are cleared before those members are
    // destroyed.
    engine::ShareSheet::SetCurrent(nullptr);
    engine::AddressOpener::SetCurrent(nullptr);
}

} // namespace app
