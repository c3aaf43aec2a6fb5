#pragma once

#include "engine/platform/ShareSheet.h"

#include <filesystem>

namespace engine {

// Sharing on a desktop: each file is copied into the player's folder for them (never over a file
// already there) and opened with the desktop's default handler, where the player takes it on. Shared
// when every file was copied and opened, NotShared otherwise; the app is the desktop's default one.
class DesktopShareSheet : public ShareSheet {
public:
    static constexpr const char* kAppName = "Desktop default app";

    explicit DesktopShareSheet(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    void Open(const ShareRequest& request) override;

private:
    bool Share(const std::filesystem::path& file) const;

    std::filesystem::path m_folder;
};

} // namespace engine
