/*
 * Keeps the pairs in a function-local static vector, built on first use. Set looks a key up by
 * linear search, so entries stay in the order their keys first came.
 */
#include "engine/core/RunReport.h"

namespace engine {
namespace {
std::vector<std::pair<std::string, std::string>>& Store() {
    static std::vector<std::pair<std::string, std::string>> entries;
    return entries;
}
} // namespace

void RunReport::Set(std::string_view key, std::string_view jsonValue) {
    for (auto& [existing, value] : Store()) {
        if (existing == key) {
            value.assign(jsonValue);
            return;
        }
    }
    Store().emplace_back(std::string(key), std::string(jsonValue));
}

const std::vector<std::pair<std::string, std::string>>& RunReport::Entries() {
    return Store();
}

void RunReport::Clear() {
    Store().clear();
}

} // namespace engine
