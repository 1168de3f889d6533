/*
 * Turns the state of fingers and mouse buttons into pointer events on game objects at the start of
 * a frame. Enabled systems each hook Process in, but only the current one, enabled last, acts. For
 * a pointer it updates the PointerEventData kept in pointerData_, casts through the frame's draw
 * list for the topmost object, then handles press, move and drag in that order, delivering through
 * ExecuteEvents. The press, drag target and hover chain live in that data between frames, so a
 * pointer must go through Release before its data is dropped, or objects would stay pressed or
 * hovered.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Enabled systems in the order they were enabled; the last live one is current.
std::vector<Ref<EventSystem>>& EnabledSystems() {
    // Built at the first call, so it is ready however early a system is enabled.
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

// Presses closer together than this count as one more click of the same series.
constexpr float kClickSeriesSeconds = 0.3f;
// The hook's place in the frame start: after device messages (-200) and the device's queue (-50).
constexpr int kHookOrder = 0;
// Mouse button b has the id -(b + 1). Ids from 0 up are fingers, and the clean-up loops tell the
// two apart by sign.
constexpr int kMouseIds[] = {-1, -2, -3};

GameObject* Obj(const Ref<GameObject>& ref) { return ref.Get(); }

// The object let go moves to lastPress, which the next press compares with its own to count a
// click series. Setting the same object again changes nothing, so lastPress is not lost.
void SetPointerPress(PointerEventData& data, GameObject* press) {
    if (Obj(data.pointerPress) == press) return;
    data.lastPress = data.pointerPress;
    data.pointerPress = press;
}

// The nearest object that is an ancestor of both, counting the two themselves: for a parent and
// its child it is the parent. Null when either is null or they share no root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

// The pointer lets go of what it pressed and ends its drag, if it was dragging.
void EndPressAndDrag(PointerEventData& data) {
    // Sends no pointer-up itself; callers send it beforehand, while pointerPress is still set.
    SetPointerPress(data, nullptr);
    data.rawPointerPress = nullptr;
    // The handler runs before the two fields below are cleared, so it can still read the drag it
    // is ending.
    if (GameObject* drag = Obj(data.pointerDrag); drag && data.dragging)
        ExecuteEvents::Execute(drag, data, ExecuteEvents::endDragHandler);
    data.dragging = false;
    data.pointerDrag = nullptr;
}

bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    // Squares are compared to spare a root, and reaching the threshold is enough: with 10, a move
    // of (6, 8) gives 100 >= 100 and starts the drag.
    return (pressPos - currentPos).SqrMagnitude() >= threshold * threshold;
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& systems = EnabledSystems();
    // Destroyed systems drop out here, so the role falls back to the one enabled before them.
    std::erase_if(systems, [](const Ref<EventSystem>& s) { return !s; });
    return systems.empty() ? nullptr : systems.back().Get();
}

EventSystem* EventSystem::EnsureExists() {
    if (EventSystem* existing = current()) return existing;
    // The list holds only systems whose OnEnable has run. One that is active in the scene but not
    // yet listed is taken too, so that no second one is created beside it.
    for (EventSystem* any : FindObjectsOfType<EventSystem>(true))
        if (any->Enabled() && any->GetGameObject()->ActiveInHierarchy()) return any;
    GameObject* object = GameObject::Create("EventSystem");
    // Pointers must go on working after a scene change.
    Object::DontDestroyOnLoad(object);
    return object->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    Ref<EventSystem> self(this);
    auto& systems = EnabledSystems();
    // Removing itself first lets an enabled system move to the end, and so become current, without
    // being listed twice.
    std::erase_if(systems, [&](const Ref<EventSystem>& s) { return !s || s.Get() == this; });
    systems.push_back(self);
    // A hook left from before would run Process twice in a frame.
    if (hook_) Runtime::RemoveHook(hook_);
    // The hook holds a reference that it checks at each run, so a system that is gone by then is
    // skipped.
    hook_ = Runtime::AddHook(FramePhase::FrameStart, [self] {
        if (auto system = self.Lock()) system->Process();
    }, kHookOrder);
}

void EventSystem::OnDisable() {
    if (hook_) Runtime::RemoveHook(hook_);
    hook_ = 0;
    // Leaves the list before the pointers are released, so a handler that asks for the current
    // system no longer gets this one.
    std::erase_if(EnabledSystems(), [&](const Ref<EventSystem>& s) { return !s || s.Get() == this; });
    // Pressed and hovered objects hear that the pointers are gone.
    for (auto& [id, data] : pointerData_) Release(*data, true);
    pointerData_.clear();
}

// The threshold is meant for 160 dots per inch and grows with denser screens: 10 pixels become 20
// at 320 dpi. Lower densities, and a reported 0, keep it unscaled.
float EventSystem::DragThresholdPixels() const {
    const float dpi = Screen::Dpi();
    const float scale = dpi > 160 ? dpi / 160 : 1.0f;
    return static_cast<float>(pixelDragThreshold) * scale;
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* eventData) {
    // A select or deselect handler that changes the selection again would nest inside the change
    // under way, so the inner call is refused.
    if (selecting_) {
        Log::Error("EventSystem: SetSelectedGameObject while a selection is being changed");
        return;
    }
    if (Obj(selected_) == selected) return;
    BaseEventData fallback;
    BaseEventData& data = eventData ? *eventData : fallback;
    selecting_ = true;
    // The old object hears of it while it is still the selected one; the new one is stored before
    // it hears.
    ExecuteEvents::Execute(Obj(selected_), data, ExecuteEvents::deselectHandler);
    selected_ = selected;
    ExecuteEvents::Execute(selected, data, ExecuteEvents::selectHandler);
    selecting_ = false;
}

namespace {

// The pointer's ray in world space for a canvas seen by `camera`, the one every UI hit test casts.
using Ray = RectTransformUtility::Ray;

// Whether a component is a canvas or a graphic, worked out once per component type: the walk below
// meets every component of every canvas on every cast, and a cross-library dynamic_cast compares
// type names. Canvas and Graphic derive from Component along single, non-virtual bases, so the
// static casts after the check are exact. Main thread only, as all pointer work.
constexpr std::uint8_t kCanvas = 1, kGraphic = 2, kKnown = 4;
std::uint8_t KindOf(Component* component) {
    static std::unordered_map<const std::type_info*, std::uint8_t> kinds;
    const std::type_info* type = &typeid(*component);
    auto it = kinds.find(type);
    if (it == kinds.end()) {
        std::uint8_t kind = kKnown;
        if (dynamic_cast<Canvas*>(component)) kind |= kCanvas;
        if (dynamic_cast<Graphic*>(component)) kind |= kGraphic;
        it = kinds.emplace(type, kind).first;
    }
    return it->second & (kCanvas | kGraphic);
}

// Walks one canvas batch top-down with each object's placement worked out once from its parent's
// (as the renderer walks it), so a cast costs one matrix per object instead of a walk up the
// parents per graphic. Graphics count in drawing order, whether they take pointers or not.
struct CastWalk {
    const Ray& ray;
    Vector2 point;
    const Camera* camera;
    // The object whose canvas owns this batch; the test that stops at nested canvases must let it
    // through.
    const GameObject* canvasObject;
    // The next drawing index, which ends up as the depth of the hit.
    int depth = 0;
    std::vector<std::pair<Graphic*, int>>& hits;
    // One buffer for the whole walk, overwritten by each visit.
    std::vector<Graphic*> graphics;

    // Handles an object first and its children after it, as they are drawn, so later hits lie on
    // top. The matrix and rectangle handed down are the parent's, from which this object's own are
    // worked out.
    void Visit(GameObject* object, const Matrix4x4& parentMatrix, const Rect& parentRect) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) return;
        graphics.clear();
        for (const auto& component : object->Components()) {
            Component* c = component.get();
            const std::uint8_t kind = KindOf(c);
            if (kind == 0 || c->IsDestroyed()) continue;
            if (kind & kCanvas) {
                auto* canvas = static_cast<Canvas*>(c);
                // Returning here drops the whole subtree, and none of the object's graphics has
                // been counted yet, whichever order its components are in.
                if (object != canvasObject && (!canvas->Enabled() || canvas->OverrideSorting())) return;  // hidden, or its own batch
            }
            if (kind & kGraphic) graphics.push_back(static_cast<Graphic*>(c));
        }
        Transform* t = object->GetTransform();
        auto* rt = dynamic_cast<RectTransform*>(t);
        // A RectTransform's position depends on its anchors in the parent's rectangle, which the
        // walk already has at hand.
        const Vector3 position = rt ? rt->LocalPositionIn(parentRect) : t->LocalPosition();
        const Matrix4x4 m = parentMatrix * Matrix4x4::TRS(position, t->LocalRotation(), t->LocalScale());
        const Rect rect = rt ? rt->RectIn(parentRect) : Rect{};
        bool placed = false;
        Vector2 local;
        bool hitPlane = false;
        const std::vector<Graphic*> mine = graphics;  // the children's visits reuse the buffer
        for (Graphic* graphic : mine) {
            if (!graphic->IsActiveAndEnabled()) continue;
            const int index = depth++;
            if (!graphic->RaycastTarget() || !rt) continue;
            // The point on the object's plane is the same for all its graphics, so it is worked
            // out once, and only when one of them takes pointers.
            if (!placed) {
                placed = true;
                const Vector3 origin = m.MultiplyPoint3x4(Vector3::zero());
                const Vector3 normal = m.MultiplyVector(Vector3::forward());
                const float denominator = Vector3::Dot(ray.direction, normal);
                // A ray parallel to the plane never meets it, and the division would blow up.
                if (std::fabs(denominator) > 1e-12f) {
                    // How far along the ray the plane lies: from z -10 looking along +z at a plane
                    // at z 0, (0 + 10) * 1 / 1 = 10. The point there is then taken into the
                    // object's local units.
                    const float along = Vector3::Dot(origin - ray.origin, normal) / denominator;
                    const Vector3 p = m.InverseAffine().MultiplyPoint3x4(ray.origin + ray.direction * along);
                    local = {p.x, p.y};
                    hitPlane = true;
                }
            }
            // Edges count as inside.
            if (!hitPlane || local.x < rect.xMin() || local.x > rect.xMax() || local.y < rect.yMin() || local.y > rect.yMax())
                continue;
            // The graphic has the last word and may refuse a point inside its rectangle.
            if (!graphic->Raycast(point, camera)) continue;
            hits.emplace_back(graphic, index);
        }
        const auto& children = object->Children();
        for (size_t i = 0; i < children.size(); ++i) Visit(children[i].get(), m, rect);
    }
};

// A world renderer takes pointers where a 2D collider on its object holds the point, on the
// renderer's own plane; one without a collider lets them through, as a graphic that is no raycast
// target does.
void CastWorldRenderer(WorldRenderer& renderer, const DrawItem& item, const Ray& ray, const Camera* camera, Vector2 point,
                       std::vector<RaycastResult>& results) {
    GameObject* object = renderer.GetGameObject();
    const auto colliders = object->GetComponents<Collider2D>();
    // A ray that runs almost along the renderer's plane has no usable crossing, and the next step
    // divides by its z.
    if (colliders.empty() || std::fabs(ray.direction.z) < 1e-6f) return;
    const float plane = renderer.GetTransform()->Position().z;
    // From z -10 with direction z 1 to a plane at z 5 the factor is 15.
    const Vector3 world = ray.origin + ray.direction * ((plane - ray.origin.z) / ray.direction.z);
    for (Collider2D* collider : colliders) {
        if (!collider->OverlapPoint({world.x, world.y})) continue;
        RaycastResult hit;
        hit.gameObject = object;
        hit.eventCamera = const_cast<Camera*>(camera);
        hit.sortingLayer = item.sortingLayer;
        hit.sortingOrder = item.sortingOrder;
        hit.screenPosition = point;
        hit.worldPosition = world;
        // The camera is used unchecked, so callers must pass one; RaycastAll skips renderers in a
        // pass without a camera.
        hit.distance = Vector3::Distance(camera->GetTransform()->Position(), world);
        hit.worldNormal = Vector3(0, 0, -1);
        hit.index = static_cast<int>(results.size());
        results.push_back(std::move(hit));
        // One hit per renderer is enough, however many of its colliders hold the point.
        return;
    }
}

}  // namespace

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const {
    raycastResults.clear();
    const Vector2 point = eventData.position;
    std::vector<std::pair<Graphic*, int>> found;
    // Topmost first: the frame's draw order from its end, the overlay pass first, then cameras from
    // the highest depth; within a pass the last drawn item, and within a canvas the last drawn graphic.
    const auto passes = DrawList::Frame();
    // Testing before decrementing lets the unsigned index run down to 0 without wrapping, and an
    // empty list is skipped.
    for (size_t p = passes.size(); p-- > 0;) {
        const DrawPass& pass = passes[p];
        Camera* camera = pass.camera;
        // A camera that draws to part of the screen takes pointers only there; a pass without a
        // camera covers it all.
        if (camera && !camera->PixelRect().Contains(point)) continue;
        const Ray ray = RectTransformUtility::ScreenPointToRay(camera, point);
        for (size_t k = pass.items.size(); k-- > 0;) {
            const DrawItem& item = pass.items[k];
            if (item.renderer) {
                if (camera) CastWorldRenderer(*item.renderer, item, ray, camera, point, raycastResults);
                continue;
            }
            auto* canvas = static_cast<Canvas*>(item.batch);
            if (!canvas || canvas->EventCamera() != camera) continue;  // a world canvas takes pointers through its own camera
            GameObject* object = canvas->GetGameObject();
            Transform* parent = object->GetTransform()->Parent();
            // The walk places the canvas object itself too, so it starts from the parent's matrix,
            // or from the identity at a root.
            const Matrix4x4 start = parent ? parent->LocalToWorldMatrix() : Matrix4x4::identity();
            auto* parentRect = dynamic_cast<RectTransform*>(parent);
            found.clear();
            // The walk writes into `found` by reference, which is why it is emptied for each
            // canvas.
            CastWalk walk{ray, point, camera, object, 0, found, {}};
            walk.Visit(object, start, parentRect ? parentRect->GetRect() : Rect{});
            for (size_t i = found.size(); i-- > 0;) {
                Graphic* graphic = found[i].first;
                RaycastResult hit;
                hit.gameObject = graphic->GetGameObject();
                hit.eventCamera = camera;
                hit.depth = found[i].second;
                hit.sortingLayer = item.sortingLayer;
                hit.sortingOrder = item.sortingOrder;
                hit.screenPosition = point;
                RectTransform* rect = graphic->GetRectTransform();
                Vector3 world;
                // If no world point is found the hit still counts; its position, distance and
                // normal keep their defaults.
                if (rect && RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, point, camera, world)) {
                    hit.worldPosition = world;
                    if (camera) hit.distance = Vector3::Distance(camera->GetTransform()->Position(), world);
                    hit.worldNormal = rect->Rotation() * Vector3(0, 0, -1);
                }
                hit.index = static_cast<int>(raycastResults.size());
                raycastResults.push_back(std::move(hit));
            }
        }
    }
}

// Answers from the hover state the last processing left, without a new cast. An unknown pointer is
// over nothing.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data && data->pointerEnter;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointerData_.find(pointerId);
    return it == pointerData_.end() ? nullptr : it->second.get();
}

PointerEventData& EventSystem::DataFor(int pointerId, bool& created) {
    auto& slot = pointerData_[pointerId];
    // Tells the caller that there is no earlier position, so that the first delta does not become
    // a jump from the origin.
    created = !slot;
    if (!slot) {
        slot = std::make_unique<PointerEventData>();
        slot->pointerId = pointerId;
    }
    return *slot;
}

void EventSystem::Cast(PointerEventData& data) {
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    // The first result is the topmost. Finding nothing must clear the old one, or the pointer
    // would seem to rest on an object it has left.
    data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
}

void EventSystem::Process() {
    // Every enabled system has its own hook; without this check two of them would each deliver the
    // same press.
    if (current() != this || !IsActiveAndEnabled()) return;
    if (GameObject* selected = Obj(selected_)) {
        BaseEventData data;
        ExecuteEvents::Execute(selected, data, ExecuteEvents::updateSelectedHandler);
    }
    // While a finger is down the mouse is not processed, so one tap cannot arrive as both.
    if (Input::TouchCount() > 0) {
        ProcessTouches();
    } else {
        // Fingers that vanished without an end (a device reset) let go of what they held.
        for (auto it = pointerData_.begin(); it != pointerData_.end();) {
            if (it->first >= 0) {
                Release(*it->second, true);
                it = pointerData_.erase(it);
            } else {
                ++it;
            }
        }
        ProcessMouse();
    }
    // Stored on touch frames as well, so a mouse position that followed a finger does not count as
    // a move once the finger is gone.
    lastMouse_ = Vector2(Input::MousePosition());
    mouseSeen_ = true;
}

void EventSystem::ProcessTouches() {
    std::vector<int> seen;
    for (const Touch& touch : Input::Touches()) {
        seen.push_back(touch.fingerId);
        bool created = false;
        PointerEventData& data = DataFor(touch.fingerId, created);
        data.Reset();
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A new press starts at its own point. Later the old position is still needed for the
        // delta: from (100, 100) to (103, 104) it is (3, 4).
        if (created || pressed) data.position = touch.position;
        data.delta = pressed ? Vector2::zero() : touch.position - data.position;
        data.position = touch.position;
        // A finger acts as the left button, so handlers that accept only that one answer to taps.
        data.button = PointerEventData::InputButton::Left;
        data.scrollDelta = {};
        Cast(data);
        // A cancelled touch (the system took the finger away) lets go without a click.
        if (touch.phase == TouchPhase::Canceled) data.eligibleForClick = false;
        ProcessPress(data, pressed, released);
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            // A lifted finger hovers over nothing, unlike a mouse after its release.
            HandlePointerExitAndEnter(data, nullptr);
        }
    }
    // Fingers no longer reported are released and forgotten. One that ended properly was still in
    // its last frame's list, so its data goes at a later pass, with nothing left to let go.
    for (auto it = pointerData_.begin(); it != pointerData_.end();) {
        if (it->first >= 0 && std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            Release(*it->second, true);
            it = pointerData_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::ProcessMouse() {
    const Vector2 position(Input::MousePosition());
    // The first frame has no earlier position to compare with and counts as a move.
    const bool moved = !mouseSeen_ || !(position == lastMouse_);
    const Vector2 scroll = Input::MouseScrollDelta();
    bool anyButton = false;
    for (int b = 0; b < 3; ++b)
        anyButton = anyButton || Input::GetMouseButton(b) || Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b);
    // A mouse that neither moved nor clicked leaves the scene alone: after a tap the pointer rests
    // where the finger was, and a phone has no hover.
    if (!moved && !anyButton && scroll.SqrMagnitude() == 0) return;

    for (int b = 0; b < 3; ++b) {
        bool created = false;
        PointerEventData& data = DataFor(kMouseIds[b], created);
        data.Reset();
        if (created) data.position = position;
        data.delta = position - data.position;
        data.position = position;
        data.button = static_cast<PointerEventData::InputButton>(b);
        // The wheel belongs to one pointer only, or each notch would scroll three times.
        data.scrollDelta = b == 0 ? scroll : Vector2::zero();
        Cast(data);
        ProcessPress(data, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b));
        if (b == 0) ProcessMove(data);  // hover follows the left button's pointer only
        ProcessDrag(data);
        if (b == 0 && data.IsScrolling()) {
            GameObject* over = Obj(data.pointerCurrentRaycast.gameObject);
            GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(over);
            ExecuteEvents::ExecuteHierarchy(handler, data, ExecuteEvents::scrollHandler);
        }
    }
}

// A press on the selected object, or on a child that leads up to it, keeps the selection. A press
// anywhere else, empty space included, clears it.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != Obj(selected_)) SetSelectedGameObject(nullptr, &data);
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    GameObject* currentOverGo = Obj(data.pointerCurrentRaycast.gameObject);
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        DeselectIfSelectionChanged(currentOverGo, data);
        // A finger has no hover before it lands, so the enter events are sent here, ahead of the
        // pointer-down.
        if (Obj(data.pointerEnter) != currentOverGo) HandlePointerExitAndEnter(data, currentOverGo);

        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(currentOverGo, data, ExecuteEvents::pointerDownHandler);
        // When nothing takes the pointer-down, the object that would take the click counts as
        // pressed, so one that handles clicks alone still works.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        const float time = Time::UnscaledTotalTime();
        if (newPressed && newPressed == Obj(data.lastPress)) {
            // Measured from press to press: presses on one object at 0, 0.2 and 0.6 seconds count
            // 1, 2 and then 1 again, as the last gap is 0.4.
            data.clickCount = time - data.clickTime < kClickSeriesSeconds ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        SetPointerPress(data, newPressed);
        data.rawPointerPress = currentOverGo;
        data.clickTime = time;
        // May be another object than the pressed one, as with a button inside a scrolling list.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        if (GameObject* drag = Obj(data.pointerDrag))
            ExecuteEvents::Execute(drag, data, ExecuteEvents::initializePotentialDrag);
    }
    if (released) {
        // Goes to the object that was pressed, even if the pointer is over something else by now.
        ExecuteEvents::Execute(Obj(data.pointerPress), data, ExecuteEvents::pointerUpHandler);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        GameObject* press = Obj(data.pointerPress);
        // A click needs the release to lead to the same handler as the press, with no drag or
        // cancellation in between.
        if (press && press == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute(press, data, ExecuteEvents::pointerClickHandler);
        } else if (Obj(data.pointerDrag) && data.dragging) {
            // Sent to what lies under the pointer before the drag is ended below, so the drop
            // handler can still read what is being dragged.
            ExecuteEvents::ExecuteHierarchy(currentOverGo, data, ExecuteEvents::dropHandler);
        }
        data.eligibleForClick = false;
        EndPressAndDrag(data);
        // The mouse hovers on after a release: it may have left the pressed object meanwhile.
        if (data.pointerId < 0 && currentOverGo != Obj(data.pointerEnter)) {
            // Leaving everything first makes the second call enter the whole chain of the new
            // object afresh.
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, currentOverGo);
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, Obj(data.pointerCurrentRaycast.gameObject));
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = Obj(data.pointerDrag);
    // A pointer at rest sends no drag events, even in the middle of a drag.
    if (!data.IsPointerMoving() || !drag) return;
    if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position, DragThresholdPixels(), data.useDragThreshold)) {
        ExecuteEvents::Execute(drag, data, ExecuteEvents::beginDragHandler);
        data.dragging = true;
        // A press that became a drag is no tap, whichever object took the press.
        data.eligibleForClick = false;
    }
    if (!data.dragging) return;
    // Once a drag begins on another object, the pressed one is let go: a button in a scrolling
    // list pops up as the list starts to move and gets no click.
    if (GameObject* press = Obj(data.pointerPress); press && press != Obj(data.pointerDrag)) {
        ExecuteEvents::Execute(press, data, ExecuteEvents::pointerUpHandler);
        SetPointerPress(data, nullptr);
        data.rawPointerPress = nullptr;
    }
    // The first drag event follows the begin event in the same frame. The target is read again
    // because the handlers above may have destroyed it.
    ExecuteEvents::Execute(Obj(data.pointerDrag), data, ExecuteEvents::dragHandler);
}

void EventSystem::Release(PointerEventData& data, bool leave) {
    // Lets the pointer go without a click: the pressed object hears pointer-up, a running drag
    // ends and, with `leave`, the hover ends too.
    data.eligibleForClick = false;
    ExecuteEvents::Execute(Obj(data.pointerPress), data, ExecuteEvents::pointerUpHandler);
    EndPressAndDrag(data);
    if (leave) HandlePointerExitAndEnter(data, nullptr);
}

// Moves the hover from one object to another by telling only the objects whose state changes. From
// a panel's child B to its child C, B hears exit and C enter, while the panel and its parents hear
// nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    GameObject* entered = Obj(data.pointerEnter);
    if (!newEnterTarget || !entered) {
        // A copy, since handlers may change the hover list while it is walked.
        auto hovered = data.hovered;
        for (const auto& h : hovered) ExecuteEvents::Execute(Obj(h), data, ExecuteEvents::pointerExitHandler);
        data.hovered.clear();
        if (!newEnterTarget) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    // Comes after the branch above, so a hovered object destroyed meanwhile, which reads as null,
    // has had its remaining parents told to exit first.
    if (entered == newEnterTarget) return;
    GameObject* commonRoot = FindCommonRoot(entered, newEnterTarget);
    if (entered) {
        for (GameObject* o = entered; o && o != commonRoot; o = o->Parent()) {
            ExecuteEvents::Execute(o, data, ExecuteEvents::pointerExitHandler);
            std::erase_if(data.hovered, [o](const Ref<GameObject>& h) { return !h || h.Get() == o; });
        }
    }
    // Set before the enter events, so their handlers already see the new target.
    data.pointerEnter = newEnterTarget;
    // Runs from the object up to the shared parent, which is already in the hover list; without
    // one it goes up to the root.
    for (GameObject* o = newEnterTarget; o && o != commonRoot; o = o->Parent()) {
        ExecuteEvents::Execute(o, data, ExecuteEvents::pointerEnterHandler);
        data.hovered.emplace_back(o);
    }
}

} // namespace engine
