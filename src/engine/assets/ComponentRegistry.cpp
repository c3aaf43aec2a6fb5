/*
 * Holds one process-wide map from type name to factory, filled by Add and read by Find and Names.
 * Adding a name again replaces its factory.
 */
#include "engine/assets/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {

// Built on first call, so registering works even before other static objects exist.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Types() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> types;
    return types;
}

} // namespace

void ComponentRegistry::Add(std::string_view typeName, Factory factory) {
    Types()[std::string(typeName)] = factory;
}

ComponentRegistry::Factory ComponentRegistry::Find(std::string_view typeName) {
    auto it = Types().find(typeName);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Types()) {
        names.push_back(name);
    }
    return names;
}

} // namespace engine
