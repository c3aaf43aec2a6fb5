#include "engine/core/RunReport.h"

namespace engine {
namespace {
std::vector<std::pair<std::string, std::string>>& Store() {
    static std::vector<std::pair<std::string, std::string>> entries;
    return entries;
}
} // namespace

void RunReport::Set(std::string_view key, std::string jsonValue) {
    for (auto& [existing, value] : Store()) {
        if (existing == key) {
            value = std::move(jsonValue);
            return;
        }
    }
    Store().emplace_back(std::string(key), std::move(jsonValue));
}

const std::vector<std::pair<std::string, std::string>>& RunReport::Entries() {
    return Store();
}

void RunReport::Clear() {
    Store().clear();
}

} // namespace engine
