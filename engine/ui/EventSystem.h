#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIBehaviour.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

// Turns the device's touches and mouse into pointer events on UI objects. Each frame, at the frame
// start after the device has applied its queue, it ray-casts every finger (several at once) or,
// without fingers, the mouse against the raycast targets of every canvas (and the world renderers
// with colliders), topmost first, and sends
// enter, exit, down, up, click, potential drag, begin drag, drag, end drag, drop and scroll to the
// first handler up the parent chain (ExecuteEvents). A pointer that moves past the drag threshold
// while pressed starts a drag and gets no click. Only the current (last enabled) system processes.
// A canvas makes one when the scene has none (EnsureExists), so every canvas is touchable.
class EventSystem : public UIBehaviour {
public:
    EventSystem() = default;
    // Nothing of a pointer's or the selection's state is copied.
    EventSystem(const EventSystem& other) : UIBehaviour(other) {}
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<EventSystem>(*this); }
    // The last enabled event system, or null.
    static EventSystem* current();
    // The current one, or a new "EventSystem" object kept across scene loads.
    static EventSystem* EnsureExists();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Sends deselect to the old object and select to the new one (nothing when it is the same).
    void SetSelectedGameObject(GameObject* selected, BaseEventData* eventData = nullptr);

    // Pixels a pressed pointer must move before a drag starts, at 160 dots per inch; the threshold
    // grows with the screen's density so that a finger's jitter never starts a drag.
    int pixelDragThreshold = 10;
    float DragThresholdPixels() const;

    // Every hit of the pointer's position, topmost first: the frame's draw order (DrawList) from its
    // end, so overlay canvases first, then cameras from the highest depth, within a camera its
    // canvases and world renderers by sorting layer, order and distance, and within a canvas the
    // graphic drawn last first. Only enabled raycast targets whose rectangle holds the point and
    // whose filters (groups that block, masks, clipping) let it through count; a world renderer
    // counts where a 2D collider on its object holds the point.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const;
    // Whether the pointer (a finger id, or -1 for the mouse) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The data the system keeps for a pointer, or null.
    const PointerEventData* GetPointerData(int pointerId) const;

    // One round of input now (the frame start does this; tests need not).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& DataFor(int pointerId, bool& created);
    void ProcessTouches();
    void ProcessMouse();
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void Release(PointerEventData& data, bool leave);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
    void Cast(PointerEventData& data);

    std::map<int, std::unique_ptr<PointerEventData>> pointerData_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    Vector2 lastMouse_;
    bool mouseSeen_ = false;
    int hook_ = 0;
};

} // namespace engine
