/*
 * Opens an SDL window with an OpenGL 3.3 core context, feeds its events to the input system and
 * shows finished frames. The constructor acquires the video system, the window, the context and
 * the swap interval in that order, since each needs the one before, and the destructor releases
 * them backwards. PollEvents acts on quit, F11 and minimising itself and also passes these events
 * on to the translator. ApplyCursor works the other way, carrying the state input asks for to SDL.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlEventTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr int kIconSize = 32;
constexpr std::size_t kIconPixels = std::size_t{kIconSize} * kIconSize;

std::runtime_error VideoError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// The icon, drawn here rather than shipped: a red and blue light bar over a dark road sign.
std::array<Uint32, kIconPixels> DrawIcon() {
    std::array<Uint32, kIconPixels> pixels{};
    auto rgba = [](int r, int g, int b, int a) {
        // Red lands in the top byte and alpha in the lowest, as the RGBA8888 surface in SetIcon
        // expects: (34, 38, 52, 255) becomes 0x222634FF.
        return static_cast<Uint32>(r << 24 | g << 16 | b << 8 | a);
    };
    // 15.5 lies between pixels 15 and 16, so the drawing is symmetric and no column falls on the
    // red and blue boundary.
    const float centre = (kIconSize - 1) / 2.0f;
    for (int y = 0; y < kIconSize; ++y) {
        const float fy = static_cast<float>(y);
        for (int x = 0; x < kIconSize; ++x) {
            const float fx = static_cast<float>(x);
            const float dx = std::abs(fx - centre);
            const float dy = std::abs(fy - centre);
            Uint32 colour = 0;
            // A diamond: the top row has dy 15.5, leaving only columns 15 and 16, while the middle
            // rows span all 32. Pixels outside it keep 0, which is fully transparent.
            if (dx + dy <= centre + 1.0f) {
                colour = rgba(34, 38, 52, 255); // the sign
            }
            // Covers rows 12 to 15, red in columns 5 to 15 and blue in 16 to 26. The later shapes
            // overwrite the sign, so the order of these tests matters.
            if (dy <= 3.5f && dx <= 11.0f && fy < centre) {
                colour = fx < centre ? rgba(235, 45, 45, 255) : rgba(45, 110, 240, 255);
            }
            // Rows 17 to 21, columns 7 to 24; row 16 stays sign-coloured as a gap below the light
            // bar.
            if (fy > centre + 1.0f && fy < centre + 6.0f && dx <= 9.0f) {
                colour = rgba(245, 170, 40, 255); // the car's body
            }
            pixels[static_cast<size_t>(y) * kIconSize + static_cast<size_t>(x)] = colour;
        }
    }
    return pixels;
}

} // namespace

Window::Window(const WindowSettings& settings) : m_translator(std::make_unique<SdlEventTranslator>()) {
    // Stops SDL from also reporting each touch as a mouse event, which would deliver one finger
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Keeps a fullscreen window up when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw VideoError("cannot start the video system");
    }
    // Unlike video, controllers are optional: a failure here is logged and start-up goes on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Game controllers are unavailable: {}", SDL_GetError());
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The 3D draws into a picture of its own with its depth and stencil; only that picture and the UI reach
    // the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.Fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // A zero or negative size in the settings becomes 1.
    m_window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, settings.Width), std::max(1, settings.Height), flags);
    if (!m_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        throw VideoError("cannot open the window");
    }
    m_fullscreen = settings.Fullscreen;
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        throw VideoError("cannot create an OpenGL 3.3 core context");
    }
    if (settings.Vsync) {
        // Adaptive sync first, then plain; virtual displays refuse both.
        m_vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
        if (!m_vsync) {
            Log::Info("Vsync is unavailable ({}); frames are paced by the clock", SDL_GetError());
        }
    } else {
        // The driver's default interval may be nonzero, so it is turned off explicitly; m_vsync
        // stays false and VsyncActive tells the caller to pace.
        SDL_GL_SetSwapInterval(0);
    }
    SetIcon();
}

Window::~Window() {
    // Left to member destruction, the translator would outlive the SDL subsystems shut down below.
    m_translator.reset();
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

void Window::SetIcon() {
    auto pixels = DrawIcon();
    // The surface borrows the pixel array instead of copying it, so the array must outlive it; a
    // row is 32 * 4 = 128 bytes.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32,
                                                           kIconSize * 4, SDL_PIXELFORMAT_RGBA8888);
    if (icon) {
        SDL_SetWindowIcon(m_window, icon);
        SDL_FreeSurface(icon);
    }
}

int Window::DrawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(m_window, &width, nullptr);
    return width;
}

int Window::DrawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, nullptr, &height);
    return height;
}

float Window::DotsPerInch() const {
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    // The negated comparison also turns a NaN into the "unknown" answer of 0.
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f)) {
        return 0.0f;
    }
    return diagonal;
}

void Window::SetFullscreen(bool fullscreen) {
    // The flag follows only a successful switch, so after a refusal the next F11 asks for the same
    // mode again.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        m_fullscreen = fullscreen;
    } else {
        Log::Warning("Cannot switch fullscreen: {}", SDL_GetError());
    }
}

bool Window::PollEvents(InputSystem& input) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    // Sizes are taken once per call, before the queue is drained, in both points and pixels, which
    // differ on high-density displays.
    m_translator->SetSurface(windowWidth, windowHeight, DrawableWidth(), DrawableHeight());
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Quitting does not end the loop; the rest of the queue is still translated.
        if (event.type == SDL_QUIT) {
            // Key repeats are skipped, or holding F11 would keep flipping the mode.
            open = false;
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 &&
                   !event.key.repeat) {
            SetFullscreen(!m_fullscreen);
        } else if (event.type == SDL_WINDOWEVENT) {
            // SDL reports only changes, so the flag keeps its value between calls until an
            // opposite event arrives.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                m_minimised = true;
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                       event.window.event == SDL_WINDOWEVENT_SHOWN ||
                       event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                m_minimised = false;
            }
        }
        m_translator->Translate(event, input);
    }
    return open;
}

void Window::Present() {
    SDL_GL_SwapWindow(m_window);
}

void Window::ApplyCursor(const InputSystem& input) {
    const int lock = static_cast<int>(input.CursorLock());
    const int visible = input.CursorVisible() ? 1 : 0;
    // SDL is called only on a change. The remembered visibility starts at -1, which matches
    // neither 0 nor 1, so the first call applies it.
    if (lock != m_appliedLock) {
        // Both modes are set together, so going from Locked to Confined releases one as it takes
        // the other.
        SDL_SetRelativeMouseMode(input.CursorLock() == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(m_window, input.CursorLock() == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
        m_appliedLock = lock;
    }
    if (visible != m_appliedVisible) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        m_appliedVisible = visible;
    }
}

} // namespace engine
