#pragma once

namespace engine {

// The size of the current world's drawing surface in pixels.
class Screen {
public:
    static int Width();
    static int Height();
};

} // namespace engine
