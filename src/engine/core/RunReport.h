#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Facts a run adds to the one summary line the program prints at exit ("car_position", "kills"...).
// Values are JSON texts; a later Set of the same key replaces the earlier value in place, reusing its
// storage, so a fact set every frame allocates nothing once its text has been as long before.
class RunReport {
public:
    static void Set(std::string_view key, std::string_view jsonValue);
    static const std::vector<std::pair<std::string, std::string>>& Entries();
    static void Clear();
};

} // namespace engine
