#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Deeper than this, authored data is a mistake (the deepest shipped asset is 15 levels), and the
// recursive walks over objects and their children must stay well inside the stack.
inline constexpr int kMaxJsonDepth = 64;

// Parses one JSON document. Every failure of the text (bad syntax, a number beyond the range of a
// double, nesting deeper than kMaxJsonDepth) gives null and sets `error` to one line naming `file`,
// the JSON path where the text went wrong and the line and column. Never throws a JSON error.
std::unique_ptr<nlohmann::json> ParseJsonDocument(std::string_view text, const std::string& file,
                                                  std::string& error);

// A bad value as an error message shows it: its JSON text cut to a short prefix ("..." when cut),
// worked out without ever writing out the whole of a large value.
std::string DescribeJsonValue(const nlohmann::json& value);

// A whole number that fits an int (JSON's unsigned numbers must not wrap on the way), and a number a
// float holds without turning into infinity: what assets and stored values both accept.
bool JsonFitsInt(const nlohmann::json& value);
bool JsonFitsFloat(const nlohmann::json& value);

} // namespace engine
