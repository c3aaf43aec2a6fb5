/*
 * Shares files by copying each into the player's folder and opening the copy, then reports one
 * combined result through the request's callback before Open returns.
 */
#include "engine/platform/DesktopShareSheet.h"

#include "engine/core/Log.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/NewFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("\"" + file.string() + "\" could not be read");
    }
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

} // namespace

void DesktopShareSheet::Open(const ShareRequest& request) {
    // A request without files starts out, and stays, not shared.
    bool shared = !request.Files.empty();
    for (const fs::path& file : request.Files) {
        // Share stands on the left of && so that it runs for each file, even after an earlier one
        // failed.
        shared = Share(file) && shared;
    }
    if (request.OnResult) {
        request.OnResult(shared ? ShareResult::Shared : ShareResult::NotShared, shared ? kAppName : "");
    }
}

bool DesktopShareSheet::Share(const fs::path& file) const {
    try {
        // The source is read in full before WriteNewFile is entered, so an unreadable file fails
        // before any copy is begun.
        const fs::path copy =
            WriteNewFile(m_folder, file.stem().string(), file.extension().string(), ReadBytes(file));
        return OpenLocalFile(copy);
    } catch (const std::runtime_error& error) {
        Log::Error("Share: {}", error.what());
        return false;
    }
}

} // namespace engine
