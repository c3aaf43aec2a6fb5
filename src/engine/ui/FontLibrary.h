#pragma once

#include "engine/core/Enum.h"
#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

ENGINE_ENUM(FontStyle, Normal, Bold)

// The UI's fonts (DejaVu Sans, regular and bold), found on this machine when first needed, with the
// glyph pages they share.
class FontLibrary : public WorldService {
public:
    explicit FontLibrary(World&) {}

    // nullptr when the font file cannot be found or read; the first failure is logged as an error
    // naming every place that was tried.
    Font* Get(FontStyle style);

    // Folders searched, in order: the assets' Fonts folder, then the usual system font folders.
    static std::vector<std::filesystem::path> SearchFolders();
    // The first folder holding `fileName`; throws std::runtime_error listing every path tried.
    static std::filesystem::path FindFontFile(std::string_view fileName,
                                              const std::vector<std::filesystem::path>& folders);
    static std::string_view FileName(FontStyle style);

    const GlyphAtlas& Atlas() const { return m_atlas; }

private:
    GlyphAtlas m_atlas;
    std::unique_ptr<Font> m_fonts[2];
    bool m_failed[2] = {false, false};
};

} // namespace engine
