/*
 * Splits marked text into plain text and colour runs given as offsets into it. Parse makes one
 * pass with a stack of open runs, so tags can nest, and RunAt then finds the innermost run at an
 * offset.
 */
#include "engine/ui/RichText.h"

#include "engine/math/ColorMath.h"

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

} // namespace

RichText RichText::Parse(std::string_view marked) {
    RichText text;
    std::vector<size_t> open; // indices into Runs still waiting for their close
    for (size_t i = 0; i < marked.size();) {
        if (marked.substr(i, kOpen.size()) == kOpen) {
            const size_t end = marked.find('>', i);
            if (end != std::string_view::npos) {
                // When the colour cannot be read, nothing is consumed and the tag stays in the
                // plain text, character by character.
                if (auto color = FromHex(marked.substr(i + kOpen.size(), end - i - kOpen.size()))) {
                    open.push_back(text.Runs.size());
                    text.Runs.push_back({text.Plain.size(), text.Plain.size(), *color});
                    i = end + 1;
                    continue;
                }
            }
        } else if (marked.substr(i, kClose.size()) == kClose && !open.empty()) {
            // A close ends the latest open run: one tagged "b" between "a" and "c" gives Begin 1,
            // End 2. A close with none open is kept as text.
            text.Runs[open.back()].End = text.Plain.size();
            open.pop_back();
            i += kClose.size();
            continue;
        }
        text.Plain.push_back(marked[i]);
        ++i;
    }
    for (size_t index : open) {
        text.Runs[index].End = text.Plain.size(); // an unclosed tag colours to the end
    }
    return text;
}

const ColorRun* RichText::RunAt(size_t offset) const {
    const ColorRun* found = nullptr;
    for (const ColorRun& run : Runs) { // opened in order, so a later match is an inner one
        if (offset >= run.Begin && offset < run.End) {
            found = &run;
        }
    }
    return found;
}

} // namespace engine
