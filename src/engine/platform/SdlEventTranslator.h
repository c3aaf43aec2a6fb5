#pragma once

#include <vector>

union SDL_Event;
struct _SDL_GameController; // NOLINT(bugprone-reserved-identifier): SDL's own name for the type

namespace engine {

class InputSystem;

// Turns SDL's events into the engine's input events: pixels from the bottom-left of the drawable
// surface, keys by position, controllers opened as they are plugged in.
class SdlEventTranslator {
public:
    SdlEventTranslator() = default;
    ~SdlEventTranslator();
    SdlEventTranslator(const SdlEventTranslator&) = delete;
    SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

    // windowWidth/Height in points, drawableWidth/Height in pixels.
    void SetSurface(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    void Translate(const SDL_Event& event, InputSystem& input);

private:
    void TranslateController(const SDL_Event& event, InputSystem& input);

    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    int m_windowHeight = 1;
    int m_drawableWidth = 1;
    int m_drawableHeight = 1;
    std::vector<_SDL_GameController*> m_controllers;
};

} // namespace engine
