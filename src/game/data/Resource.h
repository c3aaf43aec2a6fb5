#pragma once

#include <string>

namespace game {

// A configuration field naming a template by resource path. T says what the template must carry
// (its root component, or engine::GameObject for any template); it types what a load delivers. The
// path doubles as the key under which a level's or vehicle's progress is stored.
template <class T> struct Resource {
    std::string ResourcePath;

    const std::string& Key() const { return ResourcePath; }
    bool IsNullOrEmpty() const { return ResourcePath.empty(); }
};

} // namespace game
