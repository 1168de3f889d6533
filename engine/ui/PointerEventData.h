#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Camera;

// The state every event carries: whether a handler has used it up. Handlers that consume an event
// (a scroll view taking a drag) call Use(); senders may look at `used` afterwards.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used = false;
    void Use() { used = true; }
    void Reset() { used = false; }
};

// One hit of a pointer ray cast: the object hit and where it sits in the drawing order. Results
// sort topmost first; a result holds its object weakly, so a stale hit reads as no hit.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Camera> eventCamera;  // the canvas's camera; unset for an overlay canvas
    float distance = 0;
    int index = 0;            // place in the list of hits of one cast
    int depth = 0;            // drawing order of the graphic within its canvas (later drawn is higher)
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

// One pointer (a finger, or a mouse button) as the event system follows it from press to release.
// Objects are held weakly: a pressed object that is destroyed reads as none, and nothing is sent
// to it. Screen points are pixels, origin bottom-left.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    Ref<GameObject> pointerEnter;     // the object under the pointer that got the last enter
    Ref<GameObject> lastPress;        // the previous pointerPress, for click counting
    Ref<GameObject> rawPointerPress;  // the object hit at the press, whether or not it handles it
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> pointerDrag;      // the object that takes drags of this pointer
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // every object that got an enter and no exit yet

    bool eligibleForClick = false;
    int pointerId = 0;                // the finger id; -1, -2, -3 for the mouse buttons
    Vector2 position;
    Vector2 delta;                    // movement since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0;              // unscaled time of the last press
    int clickCount = 0;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0; }
    // The cameras of the canvases hit now and at the press; null for overlay canvases.
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
};

} // namespace engine
