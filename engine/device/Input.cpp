/*
 * Queues device events and turns them into the touch, mouse and key state of one frame. The
 * feeding methods go through Push, which appends to the queue; ApplyQueue, hooked to the frame
 * start, drains it into the shared state that the query methods read. An event therefore stays
 * invisible to queries until a later frame start. Queries and feeding reach the state through
 * Hooked, which renews it for a new runtime generation, while the multi-touch setting and Reset
 * use State directly.
 */
#include "engine/device/Input.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace engine {
namespace {

// One queued event. The kind decides which fields count: id is a finger, button or key code, and
// position also carries the delta of a Scroll.
struct Pending {
    enum Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseButton, Scroll, Key, Text } kind = TouchDown;
    int id = 0;
    Vector2 position;
    bool down = false;
    std::string text;
};

// Adds what the public Touch lacks: the position at the frame start, from which deltaPosition is
// taken, and the time of the last change, from which deltaTime is taken.
struct TrackedTouch {
    Touch touch;
    Vector2 lastFramePosition;
    float lastChange = 0;
};

// The touches, mouse, held and keys carry over from frame to frame; down, up, keysDown, keysUp,
// scroll and typed last one frame and are emptied by ApplyQueue.
struct InputState {
    std::uint64_t generation = 0;
    int hook = 0;
    std::vector<Pending> queue;
    std::vector<TrackedTouch> touches;
    bool multiTouch = true;
    Vector2 mouse;
    Vector2 mouseLastFrame;
    std::array<bool, 3> held{};
    std::array<bool, 3> down{};
    std::array<bool, 3> up{};
    Vector2 scroll;
    std::set<int> keys, keysDown, keysUp;
    std::string typed;
};

InputState& State() {
    static InputState state;
    return state;
}

void ApplyQueue();

// Hooks the frame start once per runtime generation; a reset runtime starts with a clean device.
InputState& Hooked() {
    auto& s = State();
    if (s.generation != Runtime::Generation()) {
        // The multi-touch setting outlives the generation; queued events and held buttons or keys
        // of the old one do not.
        auto multiTouch = s.multiTouch;
        s = InputState{};
        s.multiTouch = multiTouch;
        s.generation = Runtime::Generation();
        s.hook = Runtime::AddHook(FramePhase::FrameStart, ApplyQueue, -50);
    }
    return s;
}

TrackedTouch* FindTouch(InputState& s, int fingerId) {
    for (auto& t : s.touches)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

bool Finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

void ApplyQueue() {
    auto& s = State();
    const float now = Time::UnscaledTotalTime();
    // A finished touch stays listed for the frame that reports its end and goes here, before new
    // events are read, so the same finger can come down again as a new entry.
    std::erase_if(s.touches, [](const TrackedTouch& t) { return Finished(t.touch.phase); });
    for (auto& t : s.touches) {
        // Stationary is the assumption for the frame; an event below replaces it.
        t.touch.phase = TouchPhase::Stationary;
        t.lastFramePosition = t.touch.position;
    }
    s.down = {};
    s.up = {};
    s.keysDown.clear();
    s.keysUp.clear();
    s.scroll = {};
    s.typed.clear();
    s.mouseLastFrame = s.mouse;

    // Each finger, button and key changes phase at most once a frame; the first event that would
    // change one a second time waits, with everything queued after it, for the next frame.
    std::set<int> changedFingers, changedButtons, changedKeys;
    // Counts the events consumed; the one that is deferred is not among them.
    size_t used = 0;
    for (; used < s.queue.size(); ++used) {
        const Pending& e = s.queue[used];
        bool defer = false;
        switch (e.kind) {
            case Pending::TouchDown: {
                // A finger that already moved or ended this frame cannot begin again until the
                // next one.
                if (changedFingers.count(e.id)) { defer = true; break; }
                changedFingers.insert(e.id);
                TrackedTouch* t = FindTouch(s, e.id);
                if (!t) {
                    s.touches.push_back({});
                    t = &s.touches.back();
                }
                t->touch = Touch{e.id, e.position, e.position, {}, 0, 1, TouchPhase::Began};
                t->lastFramePosition = e.position;
                t->lastChange = now;
                break;
            }
            case Pending::TouchMove: {
                TrackedTouch* t = FindTouch(s, e.id);
                // Moves and ups for a finger that is not down are consumed without effect.
                if (!t) break;
                // A move behind this frame's end waits, then finds no touch next frame, since the
                // finished one has been erased, and is dropped.
                if (Finished(t->touch.phase)) { defer = true; break; }
                t->touch.position = e.position;
                // A new touch that moves in its first frame stays Began and only its position
                // changes, so the frame does not miss the start.
                if (t->touch.phase != TouchPhase::Began) {
                    t->touch.phase = TouchPhase::Moved;
                    changedFingers.insert(e.id);
                }
                break;
            }
            case Pending::TouchUp:
            case Pending::TouchCancel: {
                TrackedTouch* t = FindTouch(s, e.id);
                if (!t) break;
                // An up in the frame of its own down waits. With down and up queued together,
                // frame 1 shows Began, frame 2 Ended, and frame 3 no longer lists the touch. An up
                // after a move is taken at once, and Ended replaces Moved.
                if (t->touch.phase == TouchPhase::Began || Finished(t->touch.phase)) { defer = true; break; }
                changedFingers.insert(e.id);
                // A cancel brings no position, so the touch keeps its last one.
                if (e.kind == Pending::TouchUp) t->touch.position = e.position;
                t->touch.phase = e.kind == Pending::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
            }
            case Pending::MouseMove: s.mouse = e.position; break;
            case Pending::MouseButton: {
                if (e.id < 0 || e.id >= 3) break;
                if (changedButtons.count(e.id)) { defer = true; break; }
                // A press of a held button, or a release of a free one, is consumed without
                // raising a second down or up.
                if (s.held[e.id] == e.down) break;
                changedButtons.insert(e.id);
                s.held[e.id] = e.down;
                (e.down ? s.down : s.up)[e.id] = true;
                break;
            }
            case Pending::Scroll: s.scroll += e.position; break;
            case Pending::Key: {
                if (changedKeys.count(e.id)) { defer = true; break; }
                // The set's count is 0 or 1, so it compares directly with the wanted state; key
                // repeats end here and do not raise GetKeyDown again.
                if (s.keys.count(e.id) == static_cast<size_t>(e.down)) break;
                changedKeys.insert(e.id);
                if (e.down) {
                    s.keys.insert(e.id);
                    s.keysDown.insert(e.id);
                } else {
                    s.keys.erase(e.id);
                    s.keysUp.insert(e.id);
                }
                break;
            }
            case Pending::Text: s.typed += e.text; break;
        }
        // The breaks above leave only the switch, so the flag is what ends the loop.
        if (defer) break;
    }
    // The rest keeps its order for the next frame: with five events and a stop at index 2, two are
    // erased and three remain.
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(used));

    for (auto& t : s.touches) {
        t.touch.deltaPosition = t.touch.position - t.lastFramePosition;
        // A resting finger keeps its old deltaTime and lastChange, so the next move reports the
        // whole pause: changes at 1.0 s and 1.5 s give 0.5.
        if (t.touch.phase != TouchPhase::Stationary) {
            t.touch.deltaTime = now - t.lastChange;
            t.lastChange = now;
        }
    }
}

// Queues through Hooked, so the first event of a new generation lands in the renewed queue instead
// of being wiped along with the old state.
void Push(Pending::Kind kind, int id, Vector2 position = {}, bool down = false, std::string text = {}) {
    Pending e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    e.down = down;
    e.text = std::move(text);
    Hooked().queue.push_back(std::move(e));
}

}  // namespace

int Input::TouchCount() {
    auto& s = Hooked();
    int count = static_cast<int>(s.touches.size());
    // With multi-touch off the other fingers are still tracked; only the oldest listed touch is
    // exposed, and when it is erased the next one takes its place.
    return s.multiTouch ? count : std::min(count, 1);
}

Touch Input::GetTouch(int index) {
    auto& s = Hooked();
    if (index < 0 || index >= TouchCount()) return Touch{};
    return s.touches[static_cast<size_t>(index)].touch;
}

std::vector<Touch> Input::Touches() {
    std::vector<Touch> out;
    for (int i = 0; i < TouchCount(); ++i) out.push_back(GetTouch(i));
    return out;
}

bool Input::MultiTouchEnabled() { return State().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }

Vector3 Input::MousePosition() { return Vector3(Hooked().mouse); }
// The range test comes first and short-circuits, which keeps the index inside the three-element
// array.
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && Hooked().held[button]; }
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < 3 && Hooked().down[button]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < 3 && Hooked().up[button]; }
Vector2 Input::MouseScrollDelta() { return Hooked().scroll; }

bool Input::GetKey(KeyCode key) { return Hooked().keys.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyDown(KeyCode key) { return Hooked().keysDown.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyUp(KeyCode key) { return Hooked().keysUp.count(static_cast<int>(key)) > 0; }

bool Input::AnyKey() {
    auto& s = Hooked();
    return !s.keys.empty() || s.held[0] || s.held[1] || s.held[2];
}

bool Input::AnyKeyDown() {
    auto& s = Hooked();
    return !s.keysDown.empty() || s.down[0] || s.down[1] || s.down[2];
}

const std::string& Input::InputString() { return Hooked().typed; }

// Moving the pointer 12 pixels right in a frame gives 1.2 for "Mouse X"; holding both arrows of a
// pair cancels to 0.
float Input::GetAxis(std::string_view name) {
    auto& s = Hooked();
    if (name == "Mouse X") return (s.mouse.x - s.mouseLastFrame.x) * 0.1f;
    if (name == "Mouse Y") return (s.mouse.y - s.mouseLastFrame.y) * 0.1f;
    if (name == "Mouse ScrollWheel") return s.scroll.y * 0.1f;
    auto key = [&](KeyCode k) { return s.keys.count(static_cast<int>(k)) ? 1.0f : 0.0f; };
    if (name == "Horizontal") return key(KeyCode::RightArrow) - key(KeyCode::LeftArrow);
    if (name == "Vertical") return key(KeyCode::UpArrow) - key(KeyCode::DownArrow);
    return 0;
}

void Input::TouchDown(int fingerId, Vector2 position) { Push(Pending::TouchDown, fingerId, position); }
void Input::TouchMove(int fingerId, Vector2 position) { Push(Pending::TouchMove, fingerId, position); }
void Input::TouchUp(int fingerId, Vector2 position) { Push(Pending::TouchUp, fingerId, position); }
void Input::TouchCancel(int fingerId) { Push(Pending::TouchCancel, fingerId); }
void Input::MouseMove(Vector2 position) { Push(Pending::MouseMove, 0, position); }
void Input::MouseButton(int button, bool down) { Push(Pending::MouseButton, button, {}, down); }
void Input::Scroll(Vector2 delta) { Push(Pending::Scroll, 0, delta); }
void Input::Key(KeyCode key, bool down) { Push(Pending::Key, static_cast<int>(key), {}, down); }
void Input::TypeText(std::string utf8) { Push(Pending::Text, 0, {}, false, std::move(utf8)); }

void Input::PointerDown(Vector2 position) {
    MouseMove(position);
    TouchDown(0, position);
    MouseButton(0, true);
}

void Input::PointerMove(Vector2 position) {
    MouseMove(position);
    TouchMove(0, position);
}

// The touch goes first: if its end must wait for the next frame, the button release queued behind
// it waits too, and finger and mouse let go in the same frame.
void Input::PointerUp(Vector2 position) {
    TouchUp(0, position);
    MouseMove(position);
    MouseButton(0, false);
}

// Generation and hook are kept because ApplyQueue is still registered; clearing the generation
// could make Hooked register it a second time.
void Input::Reset() {
    auto& s = State();
    bool multiTouch = s.multiTouch;
    std::uint64_t generation = s.generation;
    int hook = s.hook;
    s = InputState{};
    s.multiTouch = multiTouch;
    s.generation = generation;
    s.hook = hook;
}

} // namespace engine
