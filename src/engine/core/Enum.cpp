/*
 * Splits an enumeration's declaration text at its commas into a table of names, where a name's
 * position is its value, and looks names up in both directions.
 */
#include "engine/core/Enum.h"

#include <cctype>

namespace engine {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

EnumNameTable::EnumNameTable(std::string_view declaration) {
    while (!declaration.empty()) {
        size_t comma = declaration.find(',');
        m_names.emplace_back(Trim(declaration.substr(0, comma)));
        // The last name has no comma after it; npos + 1 would wrap to 0 and start the text over. A
        // trailing comma leaves nothing to parse, so it adds no empty name.
        declaration = comma == std::string_view::npos ? std::string_view{} : declaration.substr(comma + 1);
    }
}

std::string_view EnumNameTable::Name(int value) const {
    if (value < 0 || value >= Count()) {
        return {};
    }
    return m_names[static_cast<size_t>(value)];
}

std::optional<int> EnumNameTable::Parse(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        if (m_names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace engine
