#pragma once

#include "engine/math/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of a text drawn in its own colour.
struct ColorRun {
    size_t Begin = 0; // byte offsets into the plain text
    size_t End = 0;
    engine::Color Color;
};

// Text with colour tags, "<color=#FFD24D>$</color>120", split into the plain text and its runs. Tags
// may nest; an unknown or broken tag stays in the text as written, so a typo shows instead of vanishing.
struct RichText {
    std::string Plain;
    std::vector<ColorRun> Runs;

    static RichText Parse(std::string_view marked);
    // The innermost run over a byte of the plain text; null outside every run.
    const ColorRun* RunAt(size_t offset) const;
};

} // namespace engine
