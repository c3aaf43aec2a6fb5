/*
 * Finds and opens the font for a style the first time it is asked for, then hands out the same
 * Font. Get joins the steps: file name, folder search, then a Font that draws into the shared
 * atlas. Exceptions from those steps end in Get, which turns them into a null result.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/assets/AssetRoot.h"
#include "engine/core/Log.h"

#include <stdexcept>

namespace engine {

std::string_view FontLibrary::FileName(FontStyle style) {
    return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

std::vector<std::filesystem::path> FontLibrary::SearchFolders() {
    return {AssetRoot::Get() / "Fonts", "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
            "/usr/share/fonts/TTF",     "/usr/local/share/fonts",           "/usr/share/fonts"};
}

std::filesystem::path FontLibrary::FindFontFile(std::string_view fileName,
                                                const std::vector<std::filesystem::path>& folders) {
    std::string tried;
    for (const auto& folder : folders) {
        std::filesystem::path candidate = folder / fileName;
        // The error_code overload makes an unreadable or absent folder count as a miss instead of
        // throwing, so the search goes on.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(candidate, ignored)) {
            return candidate;
        }
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    throw std::runtime_error("the UI font " + std::string(fileName) + " is not installed; tried " + tried +
                             " (the package fonts-dejavu-core provides it)");
}

Font* FontLibrary::Get(FontStyle style) {
    const size_t slot = style == FontStyle::Bold ? 1 : 0;
    if (!m_fonts[slot] && !m_failed[slot]) {
        try {
            m_fonts[slot] = std::make_unique<Font>(FindFontFile(FileName(style), SearchFolders()), m_atlas);
        } catch (const std::exception& e) {
            // Remembered per style, so later calls return null without searching the disk or
            // logging again; a font installed meanwhile is not picked up by this library.
            m_failed[slot] = true;
            Log::Error("Text cannot be drawn: {}", e.what());
        }
    }
    return m_fonts[slot].get();
}

} // namespace engine
