#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Inside a component class: names the type as templates write it.
#define ENGINE_COMPONENT(ClassName)                                                                          \
public:                                                                                                      \
    static constexpr std::string_view kTypeName = #ClassName;                                                \
    std::string_view TypeName() const override {                                                             \
        return kTypeName;                                                                                    \
    }

namespace engine {

// Component types by the names templates use. Each module registers its types once at start-up.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    template <class T> static void Register() {
        Add(T::kTypeName, [] { return std::unique_ptr<Component>(Component::Make<T>()); });
    }
    static void Add(std::string_view typeName, Factory factory);
    // nullptr when no such type is registered.
    static Factory Find(std::string_view typeName);
    static std::vector<std::string> Names();
};

} // namespace engine
