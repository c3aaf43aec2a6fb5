#pragma once

#include "engine/platform/DesktopShareSheet.h"
#include "engine/platform/SdlAddressOpener.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace app {

// What the game asks of the desktop for as long as this lives: where screenshots are saved and where
// the copies made for sharing go, and, with a window, the desktop's default handler for addresses and
// the share sheet that passes a picture to it. A headless run hands nothing to the desktop.
class DesktopServices {
public:
    DesktopServices(const std::optional<std::filesystem::path>& dataDir, bool windowed);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

private:
    engine::SdlAddressOpener m_opener;
    std::unique_ptr<engine::DesktopShareSheet> m_shareSheet;
};

} // namespace app
