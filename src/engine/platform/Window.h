#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class InputSystem;
class SdlEventTranslator;

struct WindowSettings {
    std::string Title = "Heat Run";
    int Width = 1280; // window size in screen points
    int Height = 720;
    bool Fullscreen = false; // borderless, at the desktop's resolution
    bool Vsync = true;
};

// The game's one window with its OpenGL 3.3 core context. Resizable; F11 toggles fullscreen.
class Window {
public:
    // Throws std::runtime_error saying what the video system refused.
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Moves pending window-system events into input; false once the player asked to close the window.
    bool PollEvents(InputSystem& input);
    void Present();

    // The surface in pixels, which on a high-density display is larger than the window in points.
    int DrawableWidth() const;
    int DrawableHeight() const;
    // The display's diagonal dots per inch, or 0 when the display does not say.
    float DotsPerInch() const;
    bool Minimised() const { return m_minimised; }
    // False when the driver refused to wait for the display (virtual displays do); the caller then paces.
    bool VsyncActive() const { return m_vsync; }
    bool Fullscreen() const { return m_fullscreen; }
    void SetFullscreen(bool fullscreen);
    // Follows the cursor lock and visibility the game asked of input.
    void ApplyCursor(const InputSystem& input);

private:
    void SetIcon();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<SdlEventTranslator> m_translator;
    bool m_vsync = false;
    bool m_minimised = false;
    bool m_fullscreen = false;
    int m_appliedLock = -1;
    int m_appliedVisible = -1;
};

} // namespace engine
