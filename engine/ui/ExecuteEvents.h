#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/SafeCall.h"
#include "engine/ui/EventInterfaces.h"

#include <memory>
#include <vector>

namespace engine {

// Sends an event to the handlers of one object, or of the first object up the parent chain that
// has any, so that one object can forward an event to another exactly as the event system does.
// Only enabled behaviours on active objects receive events; a handler that throws is logged and
// the others still run. The handler list is taken before the first call, and a handler destroyed
// by an earlier one is skipped.
template <class T>
using EventFunction = void (*)(T& handler, BaseEventData& eventData);

namespace detail {
// The pointer data of an event that needs one; null (with an error line) for any other data.
PointerEventData* AsPointerData(BaseEventData& eventData);
}  // namespace detail

class ExecuteEvents {
public:
    template <class T>
    static bool Execute(GameObject* target, BaseEventData& eventData, EventFunction<T> functor) {
        if (!target || target->IsDestroyed() || !functor) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& component : target->Components())
            if (IsHandler<T>(component.get())) handlers.emplace_back(component);
        for (const auto& ref : handlers) {
            // Held for the call: a handler may destroy its own object at once (DestroyImmediate).
            const std::shared_ptr<Component> component = ref.Lock();
            if (!component) continue;
            T* handler = dynamic_cast<T*>(component.get());
            ::engine::detail::SafeCall(component.get(), "event handler", [&] { functor(*handler, eventData); });
        }
        return !handlers.empty();
    }

    // Sends to the first object from `root` upwards that handles T; returns that object or null.
    template <class T>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData, EventFunction<T> functor) {
        for (GameObject* o = root; o; o = o->Parent())
            if (Execute<T>(o, eventData, functor)) return o;
        return nullptr;
    }

    // The first object from `root` upwards with an enabled handler of T, or null.
    template <class T>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* o = root; o; o = o->Parent())
            if (CanHandleEvent<T>(o)) return o;
        return nullptr;
    }

    template <class T>
    static bool CanHandleEvent(GameObject* target) {
        if (!target || target->IsDestroyed()) return false;
        for (const auto& component : target->Components())
            if (IsHandler<T>(component.get())) return true;
        return false;
    }

    static const EventFunction<IPointerEnterHandler> pointerEnterHandler;
    static const EventFunction<IPointerExitHandler> pointerExitHandler;
    static const EventFunction<IPointerDownHandler> pointerDownHandler;
    static const EventFunction<IPointerUpHandler> pointerUpHandler;
    static const EventFunction<IPointerClickHandler> pointerClickHandler;
    static const EventFunction<IInitializePotentialDragHandler> initializePotentialDrag;
    static const EventFunction<IBeginDragHandler> beginDragHandler;
    static const EventFunction<IDragHandler> dragHandler;
    static const EventFunction<IEndDragHandler> endDragHandler;
    static const EventFunction<IDropHandler> dropHandler;
    static const EventFunction<IScrollHandler> scrollHandler;
    static const EventFunction<IUpdateSelectedHandler> updateSelectedHandler;
    static const EventFunction<ISelectHandler> selectHandler;
    static const EventFunction<IDeselectHandler> deselectHandler;
    static const EventFunction<ISubmitHandler> submitHandler;
    static const EventFunction<ICancelHandler> cancelHandler;

private:
    template <class T>
    static bool IsHandler(Component* component) {
        if (!component || component->IsDestroyed() || !dynamic_cast<T*>(component)) return false;
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) return behaviour->IsActiveAndEnabled();
        return true;
    }
};

} // namespace engine
