#pragma once

#include <string>
#include <string_view>

namespace engine {

// Formats value the way texts show numbers, with the invariant culture's "." and ",". Supported formats:
//   "0"     nearest integer          "#,0"   nearest integer, thousands grouped with ","
//   "0.#"   at most one decimal      "0.0", "0.00"  exactly one or two decimals
// Halves round away from zero, judged on the shortest decimal text that reads back as value (so 1.005
// counts as 1.005, not as the binary 1.00499999...). A result that rounds to zero has no minus sign.
// Throws std::invalid_argument naming any other format.
std::string FormatNumber(double value, std::string_view format);

} // namespace engine
