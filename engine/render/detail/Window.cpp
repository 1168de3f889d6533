/*
 * Creates the SDL window, copies the drawing surface into it and turns SDL events into Input and
 * Runtime calls. All functions share the state returned by SurfaceState: OpenWindow stores the
 * window and its scale there, PresentWindow stretches the canvas by way of that window, and
 * PumpEvents divides mouse positions by the scale to get back to screen pixels. When OpenWindow
 * returns false there is no window, and PresentWindow and CloseWindow then return at once.
 */
#include "engine/render/detail/Window.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/Input.h"
#include "engine/render/detail/RenderState.h"

#include <cstdlib>

namespace engine::detail {
namespace {

// Undoes the window's shrinking and flips y, since SDL counts down from the top and the engine
// counts up from the bottom. With scale 0.5 and a screen height of 1000, the window point (50,
// 100) becomes (100, 800).
Vector2 WindowToScreen(int x, int y) {
    auto& s = SurfaceState();
    // A scale that was never set counts as 1, which avoids a division by zero.
    const float k = s.windowScale > 0 ? s.windowScale : 1;
    return {x / k, static_cast<float>(Renderer::Height()) - y / k};
}

// The three ranges map by offset, so KeyCode must keep its letters, digits and function keys in
// consecutive order: SDLK_c lands on A + 2. Keys without a mapping give None, which PumpEvents
// drops.
KeyCode KeyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        default: return KeyCode::None;
    }
}

}  // namespace

bool OpenWindow(int width, int height, const std::string& title) {
    auto& s = SurfaceState();
    // Checked before SDL is touched, so a machine with neither variable set goes headless without
    // starting the video subsystem.
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!hasDisplay || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Info("Renderer: no display, running headless");
        return false;
    }
    // A tall phone screen may not fit the desktop: show it smaller, keep its pixels.
    s.windowScale = 1;
    SDL_DisplayMode mode;
    // One factor serves both sides, so the proportions hold, and it never exceeds 1. A 1080x1920
    // screen on a 1920x1080 desktop gets min(1, 0.506, 1.6) = 0.506, a window of 547x972. If the
    // desktop size is unknown the scale stays 1.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 && mode.w > 0)
        s.windowScale = std::min({1.0f, 0.9f * mode.h / height, 0.9f * mode.w / width});
    // At least one pixel a side, even when a very small scale rounds a side to 0.
    const int ww = std::max(1, static_cast<int>(std::lround(width * s.windowScale)));
    const int wh = std::max(1, static_cast<int>(std::lround(height * s.windowScale)));
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, 0);
    if (!s.window) {
        Log::Warning(std::string("Renderer: no window, running headless: ") + SDL_GetError());
        return false;
    }
    // SDL_TEXTINPUT events, which PumpEvents passes to TypeText, arrive only while text input is
    // on.
    SDL_StartTextInput();
    return true;
}

void CloseWindow() {
    auto& s = SurfaceState();
    if (!s.window) return;
    SDL_StopTextInput();
    SDL_DestroyWindow(s.window);
    // Clearing the pointer makes a second close, or a present after closing, do nothing.
    s.window = nullptr;
}

void PresentWindow() {
    auto& s = SurfaceState();
    if (!s.window) return;
    // Fetched anew for each present, because SDL invalidates a window's surface when the window is
    // resized. The window owns it, so it is not freed here.
    if (SDL_Surface* target = SDL_GetWindowSurface(s.window)) {
        SDL_BlitScaled(s.canvas, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(s.window);
    }
}

void PumpEvents() {
    SDL_Event event;
    // Drains the whole queue, so one call handles everything that has arrived.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: Runtime::RequestQuit(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events say it
                const Vector2 p = WindowToScreen(event.button.x, event.button.y);
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                if (event.button.button == SDL_BUTTON_LEFT) {
                    if (down) Input::PointerDown(p);
                    else Input::PointerUp(p);
                } else {
                    // The position goes first, so that the press or release is handled at the
                    // current place. Right is button 1; middle and any extra buttons all count as
                    // 2.
                    Input::MouseMove(p);
                    Input::MouseButton(event.button.button == SDL_BUTTON_RIGHT ? 1 : 2, down);
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                // SDL also makes mouse motion out of touches; without this check one drag would be
                // reported twice.
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                const Vector2 p = WindowToScreen(event.motion.x, event.motion.y);
                // Motion with the left button held is a drag of the pointer begun by PointerDown;
                // otherwise it is plain hovering.
                if (event.motion.state & SDL_BUTTON_LMASK) Input::PointerMove(p);
                else Input::MouseMove(p);
                break;
            }
            case SDL_MOUSEWHEEL: Input::Scroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)}); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window from 0 to 1, so they scale straight
                // to the screen size and windowScale plays no part. A y of 0.25 on a height of
                // 1000 gives 750.
                const Vector2 p{event.tfinger.x * Renderer::Width(), (1 - event.tfinger.y) * Renderer::Height()};
                // Keeps the low 16 bits and adds 1, so finger numbers run from 1 to 65536 and are
                // never 0.
                const int finger = static_cast<int>(event.tfinger.fingerId & 0xFFFF) + 1;
                if (event.type == SDL_FINGERDOWN) Input::TouchDown(finger, p);
                else if (event.type == SDL_FINGERMOTION) Input::TouchMove(finger, p);
                else Input::TouchUp(finger, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is skipped, so a held key reports a single press.
                if (event.key.repeat == 0)
                    if (KeyCode k = KeyFor(event.key.keysym.sym); k != KeyCode::None) Input::Key(k, event.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: Input::TypeText(event.text.text); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Runtime::SendApplicationFocus(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Runtime::SendApplicationFocus(false);
                break;
            default: break;
        }
    }
}

} // namespace engine::detail
