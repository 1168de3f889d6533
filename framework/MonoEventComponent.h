#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "framework/IComponent.h"
#include "framework/SoundClassify.h"

#include <functional>

namespace fw {

// The one way the games wire their buttons and contact callbacks. Click and pointer handlers pass
// through two global gates (CanUseClick, CanControl) and report to global hooks, so that a tutorial
// can block every tap but the one it points at and follow each tap. Press feedback (shrink to
// zoomValue of the scale the object had when the feedback was added, then back, 0.2 s each) is
// never gated. The component lives on the persistent "GameManager" object; gates and hooks are
// statics and keep their values across scenes. The sound type and the IsRemoveAllListeners and
// isTween arguments are accepted and have no effect. Operations on a null object do nothing.
class MonoEventComponent : public IComponent {
public:
    using SeType = SoundClassify::SeType;
    using EventAction = std::function<void(engine::BaseEventData&)>;

    // The component on "GameManager", added there on first use (the object is made, and kept across
    // scene loads, when the app shell has not made it yet).
    static MonoEventComponent* Instance();

    float zoomValue = 0.95f;

    // While false, every gated handler does nothing (the plain pointer-down and -up handlers still run).
    static inline bool CanUseClick = true;
    // Unset: always allowed.
    static inline std::function<bool(engine::GameObject*, engine::EventTriggerType)> CanControl;
    // Called with the object after a handler of that kind has run.
    static inline std::function<void(engine::GameObject*)> OnClickGo, OnDownGo, OnUpGo, OnEnterGo;

    // Click handlers on the object's PointItemEventTrigger; a new one replaces the old.
    void AddClickTrigger(engine::GameObject* obj, std::function<void()> action, SeType seType = SeType::Button);
    void AddClickTriggerNoTween(engine::GameObject* obj, std::function<void()> action, SeType seType = SeType::Button);
    void AddClickTriggerNoTween(engine::GameObject* obj, std::function<void(int)> action, int index,
                                SeType seType = SeType::Button);
    void AddClickSlideTrigger(engine::GameObject* obj, std::function<void()> action, SeType seType = SeType::Button);

    // Entries on the object's EventTrigger (appended, never replaced). The feedback entries return it.
    engine::EventTrigger* AddPointerDown(engine::GameObject* obj);
    engine::EventTrigger* AddPointerSlideDown(engine::GameObject* obj) { return AddPointerDown(obj); }
    engine::EventTrigger* AddPointerUp(engine::GameObject* obj);
    engine::EventTrigger* AddPointerSlideUp(engine::GameObject* obj) { return AddPointerUp(obj); }
    // Plain pointer handlers: CanControl applies, CanUseClick does not; no feedback.
    void AddPointerDown(engine::GameObject* obj, EventAction action, bool isTween);
    void AddPointerUp(engine::GameObject* obj, EventAction action);
    // Press feedback plus one gated entry of the kind. With IsClearTrigger the object's entries are
    // emptied first, so the new entry and its own feedback are all that remain.
    void AddEventTrigger(engine::GameObject* obj, engine::EventTriggerType eventTriggerType, EventAction action,
                         SeType seType = SeType::Button, bool IsRemoveAllListeners = false, bool IsClearTrigger = false);
    // The same with a fixed index passed on; its hook is always OnClickGo.
    void AddEventTrigger(engine::GameObject* obj, int index, engine::EventTriggerType eventTriggerType,
                         std::function<void(engine::BaseEventData&, int)> action, SeType seType = SeType::Button,
                         bool IsRemoveAllListeners = false, bool IsClearTrigger = false);
    // The same as AddEventTrigger without feedback and without any hook: the tutorial is not told.
    void AddEventTrigger_NoGuideEvent(engine::GameObject* obj, engine::EventTriggerType eventTriggerType,
                                      EventAction action, SeType seType = SeType::Button,
                                      bool IsRemoveAllListeners = false, bool IsClearTrigger = false);
    static void AddListener(engine::EventTrigger::Entry& entry, EventAction action);
    // Calls `action` with the scroll view's new normalized position whenever it scrolls, while the
    // scroll view lives.
    static void SceneScrollRectOnValueChanged(engine::ScrollRect* scrollRect, std::function<void(engine::Vector2)> action);

    // Contact callbacks: each sets (replaces) one callback of the object's forwarder of the kind.
    void AddTriggerEnterCallBack(engine::GameObject* obj, std::function<void(engine::Collider*)> _triggerCallBack);
    void AddTriggerStayCallBack(engine::GameObject* obj, std::function<void(engine::Collider*)> _triggerCallBack);
    void AddTriggerExitCallBack(engine::GameObject* obj, std::function<void(engine::Collider*)> _triggerCallBack);
    void AddTrigger2DEnterCallBack(engine::GameObject* obj, std::function<void(engine::Collider2D*)> _triggerCallBack);
    void AddTrigger2DStayCallBack(engine::GameObject* obj, std::function<void(engine::Collider2D*)> _triggerCallBack);
    void AddTrigger2DExitCallBack(engine::GameObject* obj, std::function<void(engine::Collider2D*)> _triggerCallBack);
    void AddCollisionEnterCallBack(engine::GameObject* obj, std::function<void(const engine::Collision&)> _triggerCallBack);
    void AddCollisionStayCallBack(engine::GameObject* obj, std::function<void(const engine::Collision&)> _triggerCallBack);
    void AddCollisionExitCallBack(engine::GameObject* obj, std::function<void(const engine::Collision&)> _triggerCallBack);
    void AddCollisionEnter2DCallBack(engine::GameObject* obj, std::function<void(const engine::Collision2D&)> _triggerCallBack);
    void AddCollisionStay2DCallBack(engine::GameObject* obj, std::function<void(const engine::Collision2D&)> _triggerCallBack);
    void AddCollisionExit2DCallBack(engine::GameObject* obj, std::function<void(const engine::Collision2D&)> _triggerCallBack);

private:
    // The gated click: gates, then the action, then OnClickGo.
    std::function<void()> GatedClick(engine::GameObject* obj, std::function<void()> action) const;
    void AddGatedEntry(engine::GameObject* obj, engine::EventTriggerType type, EventAction action,
                       const std::function<void(engine::GameObject*)>* hook, bool feedback, bool clear);

    static inline engine::Ref<MonoEventComponent> instance;
};

} // namespace fw
