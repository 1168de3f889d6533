#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, in screen pixels (origin bottom-left, y up).
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;    // where the finger went down
    Vector2 deltaPosition;  // since the last frame
    float deltaTime = 0;    // since the last change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// Key codes with the engine family's values.
enum class KeyCode : int {
    None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127, UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276, Home = 278, End = 279,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift = 304, RightShift = 303, LeftControl = 306, RightControl = 305,
    Mouse0 = 323, Mouse1 = 324, Mouse2 = 325,
};

// Touches, mouse and keys of the simulated device, as the frame sees them. Events come from the
// window back end, from scripts and from tests; they are queued and take effect at the start of the
// next frame, one change of phase per finger, button or key per frame, so that every Began, Ended,
// down and up is seen by exactly one frame. The mouse mirrors finger 0 when fed through Pointer*,
// as a phone's touches drive the pointer of the engine family's desktop players.
class Input {
public:
    static int TouchCount();
    // The touch at `index` of this frame (0 ..TouchCount()-1); a default touch outside that range.
    static Touch GetTouch(int index);
    static std::vector<Touch> Touches();
    static bool TouchSupported() { return true; }
    // Off: only the first finger counts (TouchCount at most 1).
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static Vector3 MousePosition();
    static bool MousePresent() { return true; }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& InputString();
    // "Mouse X", "Mouse Y" (pointer movement this frame, 0.1 per pixel), "Mouse ScrollWheel",
    // "Horizontal", "Vertical" (arrow keys, -1..1); 0 for other names.
    static float GetAxis(std::string_view name);

    // Feeding the device (window back end, scripts, tests).
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId, Vector2 position);
    static void TouchCancel(int fingerId);
    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down);
    static void Scroll(Vector2 delta);
    static void Key(KeyCode key, bool down);
    static void TypeText(std::string utf8);
    // A player's finger 0 with the mouse following it: down, move, up.
    static void PointerDown(Vector2 position);
    static void PointerMove(Vector2 position);
    static void PointerUp(Vector2 position);

    // Forgets every touch, button, key and queued event.
    static void Reset();
};

} // namespace engine
