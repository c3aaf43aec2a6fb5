#include "engine/assets/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

constexpr size_t kShownCharacters = 40;

// "~" and "/" are the two characters a JSON pointer segment escapes.
std::string PointerSegment(std::string_view key) {
    std::string segment;
    for (char c : key) {
        segment += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return segment;
}

// The library's messages start with "[json.exception.<kind>.<id>] ".
std::string WithoutKindPrefix(const char* message) {
    std::string text(message);
    if (text.starts_with("[json.exception.") && text.find("] ") != std::string::npos) {
        text.erase(0, text.find("] ") + 2);
    }
    return text;
}

// Where the byte at `position` is, both counted from 1.
std::string LineAndColumn(std::string_view text, size_t position) {
    const std::string_view before = text.substr(0, std::min(position, text.size()));
    const size_t line = static_cast<size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const size_t lineStart = before.find_last_of('\n');
    const size_t column =
        (lineStart == std::string_view::npos ? before.size() : before.size() - lineStart - 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Appends the value's JSON text, stopping soon after `out` is longer than anything shown, so a huge
// value costs no more than a small one.
void AppendShort(const json& value, std::string& out) {
    if (out.size() > kShownCharacters) {
        return;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        out +=
            json(text.substr(0, kShownCharacters + 1)).dump(-1, ' ', false, json::error_handler_t::replace);
    } else if (value.is_array() || value.is_object()) {
        out += value.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= kShownCharacters; ++it) {
            out += first ? "" : ",";
            first = false;
            if (value.is_object()) {
                out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ":";
            }
            AppendShort(*it, out);
        }
        out += value.is_array() ? ']' : '}';
    } else {
        out += value.dump();
    }
}

// Builds the document from the parser's events, as the library's own builder does, and also knows
// where in the document it is, so a failure can name the JSON path and deep nesting can be refused
// before anything recurses over it.
class DocumentBuilder {
public:
    DocumentBuilder(std::string_view text, const std::string& file) : m_text(text), m_file(file) {}

    bool null() { return Place(nullptr) != nullptr; }
    bool boolean(bool value) { return Place(value) != nullptr; }
    bool number_integer(json::number_integer_t value) { return Place(value) != nullptr; }
    bool number_unsigned(json::number_unsigned_t value) { return Place(value) != nullptr; }
    bool number_float(json::number_float_t value, const json::string_t&) { return Place(value) != nullptr; }
    bool string(json::string_t& value) { return Place(std::move(value)) != nullptr; }
    bool binary(json::binary_t& value) { return Place(json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& name) {
        m_key = name;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        if (dynamic_cast<const json::parse_error*>(&e)) {
            Fail(WithoutKindPrefix(e.what()));
        } else {
            Fail(LineAndColumn(m_text, position - std::min(position, token.size())) + ": '" +
                 token.substr(0, kShownCharacters) + "' is a number beyond the range this game can hold");
        }
        return false;
    }

    json& Root() { return m_root; }
    const std::string& Error() const { return m_error; }

private:
    json* Place(json value) {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        json& parent = *m_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        json& slot = parent[m_key];
        slot = std::move(value);
        return &slot;
    }

    bool Open(json container) {
        if (m_open.size() >= static_cast<size_t>(kMaxJsonDepth)) {
            Fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels of objects and lists");
            return false;
        }
        const std::string segment = CurrentPath();
        m_open.push_back(Place(std::move(container)));
        m_openPaths.push_back(segment);
        return true;
    }

    bool Close() {
        m_open.pop_back();
        m_openPaths.pop_back();
        return true;
    }

    // The JSON pointer of the value being read now.
    std::string CurrentPath() const {
        if (m_open.empty()) {
            return "";
        }
        const json& parent = *m_open.back();
        const std::string child = parent.is_array() ? std::to_string(parent.size()) : PointerSegment(m_key);
        return m_openPaths.back() + "/" + child;
    }

    void Fail(const std::string& what) {
        const std::string path = CurrentPath();
        m_error = m_file + ": " + (path.empty() ? "/" : path) + ": not valid JSON: " + what;
    }

    std::string_view m_text;
    const std::string& m_file;
    json m_root;
    std::vector<json*> m_open;
    std::vector<std::string> m_openPaths;
    std::string m_key;
    std::string m_error;
};

} // namespace

std::unique_ptr<json> ParseJsonDocument(std::string_view text, const std::string& file, std::string& error) {
    DocumentBuilder builder(text, file);
    if (!json::sax_parse(text.begin(), text.end(), &builder)) {
        error = builder.Error().empty() ? file + ": not valid JSON" : builder.Error();
        return nullptr;
    }
    return std::make_unique<json>(std::move(builder.Root()));
}

std::string DescribeJsonValue(const json& value) {
    std::string text;
    AppendShort(value, text);
    if (text.size() <= kShownCharacters) {
        return text;
    }
    // Cut inside a string's text, a partial escape or character could show: cut on a plain byte.
    size_t cut = kShownCharacters;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) >= 0x80 || text[cut - 1] == '\\')) {
        --cut;
    }
    return text.substr(0, cut) + "...";
}

bool JsonFitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

// Below halfway from the largest float to the next power of two: from there on it rounds to infinity.
bool JsonFitsFloat(const nlohmann::json& value) {
    return value.is_number() && std::abs(value.get<double>()) < 0x1.ffffffp127;
}

} // namespace engine
