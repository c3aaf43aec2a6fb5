#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::platform_test {

// Keys and values that break stores which trim, escape, splice SQL or treat text as C strings.
inline std::vector<std::pair<std::string, std::string>> AwkwardEntries() {
    using namespace std::string_literals;
    return {
        {"plain", "value"},
        {"", "the empty key"},
        {"empty value", ""},
        {"it's \"quoted\"", "'); DROP TABLE preferences; --"},
        {"line\nbreak\r\n", "tab\tand\nnewline\n"},
        {"ünïcødé 🚗", "日本語のテキスト"},
        {"nul\0inside"s, "\0\0"s},
        {"?1 :name @p $v", "%s %d {} \\"},
        {"  padded  ", "  "},
        {"Case", "upper"},
        {"case", "lower"},
        {"long", std::string(100000, 'x')},
    };
}

} // namespace engine::platform_test
