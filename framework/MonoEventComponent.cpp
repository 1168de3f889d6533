/*
 * Handlers are wrapped once, at registration, and the wrapper decides at each event whether the
 * caller's action runs. Clicks go into the single onClick slot of PointItemEventTrigger, while
 * other pointer events become entries on the engine's EventTrigger. Either wrapper holds a Ref to
 * the object, checks the gates, runs the action and then reports to a hook. Gates and hooks are
 * read when the event fires, so changing them affects handlers that are already registered.
 * Contact callbacks and scroll listeners bypass the gates and hooks.
 */
#include "framework/MonoEventComponent.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/Collision2DCallBack.h"
#include "framework/CollisionCallBack.h"
#include "framework/GameObjectUtils.h"
#include "framework/PointItemEventTrigger.h"
#include "framework/Trigger2DCallBack.h"
#include "framework/TriggerCallBack.h"

namespace fw {
namespace {

constexpr float kPressSeconds = 0.2f;

// Guards registration only; handlers check their own Ref again when they fire, since the object
// can die in between.
bool Usable(const engine::GameObject* obj) { return obj && !obj->IsDestroyed(); }

// CanControl is tested first because calling an empty std::function throws.
bool Allowed(engine::GameObject* obj, engine::EventTriggerType type) {
    return !MonoEventComponent::CanControl || MonoEventComponent::CanControl(obj, type);
}

void CallHook(const std::function<void(engine::GameObject*)>& hook, engine::GameObject* obj) {
    if (hook) hook(obj);
}

// A tween of the object's local scale to `scale`, from wherever the scale is now.
void ScaleTo(const engine::Ref<engine::GameObject>& target, engine::Vector3 scale) {
    // Resolved when the event fires, so a press or release on an object that has gone starts no
    // tween.
    if (engine::GameObject* obj = target.Get()) engine::TweenScale(obj->GetTransform(), scale, kPressSeconds);
}

// An entry that checks the gates (CanUseClick only when `gated`), runs the action and then tells
// the hook (none when null), skipped once the object is gone.
engine::EventTrigger::TriggerEvent::Handler HookedEntry(engine::GameObject* obj, engine::EventTriggerType type,
                                                        MonoEventComponent::EventAction action,
                                                        const std::function<void(engine::GameObject*)>* hook, bool gated) {
    // A raw pointer captured here could dangle, because the trigger keeps the handler for an
    // unknown time.
    engine::Ref<engine::GameObject> target(obj);
    return [target, type, hook, gated, action = std::move(action)](engine::BaseEventData& data) {
        engine::GameObject* go = target.Get();
        // A blocked event stops here, so neither the action nor the hook sees it. CanControl is
        // asked last, and only for a live object that passed the click gate.
        if (!go || (gated && !MonoEventComponent::CanUseClick) || !Allowed(go, type)) return;
        if (action) action(data);
        // The action may have destroyed the object, so the Ref is asked a second time. The hook is
        // reached through a pointer, so one assigned after registration is still called.
        if (engine::GameObject* still = target.Get(); still && hook) CallHook(*hook, still);
    };
}

// Press feedback: an entry that tweens the object to `factor` times the scale it has now.
engine::EventTrigger* AddScaleFeedback(engine::GameObject* obj, engine::EventTriggerType type, float factor) {
    if (!Usable(obj)) return nullptr;
    auto* trigger = GameObjectUtils::GetOrAddComponent<engine::EventTrigger>(obj);
    // The scale is sampled now, not at the press. At scale 2 with factor 0.95 a press tweens to
    // 1.9, and the release entry with factor 1 goes back to 2. Add feedback while the object has
    // its resting scale, since a call in the middle of a press would take the shrunken size as the
    // base.
    const engine::Vector3 scale = obj->GetTransform()->LocalScale();
    engine::Ref<engine::GameObject> target(obj);
    trigger->Add(type, [target, scale, factor](engine::BaseEventData&) { ScaleTo(target, scale * factor); });
    return trigger;
}

}  // namespace

MonoEventComponent* MonoEventComponent::Instance() {
    // The Ref turns empty when the component is destroyed, and the lookup below then runs again.
    if (MonoEventComponent* existing = instance.Get()) return existing;
    engine::GameObject* host = engine::GameObject::Find("GameManager");
    if (!host) {
        engine::Log::Warning("MonoEventComponent: there is no GameManager object yet; making one");
        host = engine::GameObject::Create("GameManager");
        engine::Object::DontDestroyOnLoad(host);
    }
    // A component already sitting on the host is reused, so finding the host again does not add a
    // second one.
    MonoEventComponent* component = GameObjectUtils::GetOrAddComponent<MonoEventComponent>(host);
    instance = engine::Ref<MonoEventComponent>(component);
    return component;
}

// The closure captures no `this`: gates and hook are statics, so a click handler keeps working
// even if this component is replaced.
std::function<void()> MonoEventComponent::GatedClick(engine::GameObject* obj, std::function<void()> action) const {
    engine::Ref<engine::GameObject> target(obj);
    return [target, action = std::move(action)] {
        engine::GameObject* go = target.Get();
        // Same order of checks as in HookedEntry, with the kind fixed to PointerClick because the
        // slot carries no event data.
        if (!go || !CanUseClick || !Allowed(go, engine::EventTriggerType::PointerClick)) return;
        if (action) action();
        // Asked again because a click action may destroy its own button, for example by closing
        // the panel it is on.
        if (engine::GameObject* still = target.Get()) CallHook(OnClickGo, still);
    };
}

void MonoEventComponent::AddClickTrigger(engine::GameObject* obj, std::function<void()> action, SeType seType) {
    if (!Usable(obj)) return;
    // Down and up are added back to back, so both sample the same scale and the release returns to
    // exactly where the press began.
    AddPointerDown(obj);
    AddPointerUp(obj);
    AddClickTriggerNoTween(obj, std::move(action), seType);
}

void MonoEventComponent::AddClickTriggerNoTween(engine::GameObject* obj, std::function<void()> action, SeType) {
    if (!Usable(obj)) return;
    // Assigning to onClick drops the previous handler, so one object has one click action at a
    // time, whichever of the click methods set it.
    PointItemEventTrigger::Get(obj)->onClick = GatedClick(obj, std::move(action));
}

void MonoEventComponent::AddClickTriggerNoTween(engine::GameObject* obj, std::function<void(int)> action, int index, SeType) {
    if (!Usable(obj)) return;
    std::function<void()> withIndex;
    // A null action leaves withIndex empty; wrapping it would throw at the click. GatedClick skips
    // an empty action but still reports the click to OnClickGo.
    if (action) withIndex = [action = std::move(action), index] { action(index); };
    PointItemEventTrigger::Get(obj)->onClick = GatedClick(obj, std::move(withIndex));
}

void MonoEventComponent::AddClickSlideTrigger(engine::GameObject* obj, std::function<void()> action, SeType) {
    if (!Usable(obj)) return;
    auto* trigger = PointItemEventTrigger::Get(obj);
    const engine::Vector3 scale = obj->GetTransform()->LocalScale();
    engine::Ref<engine::GameObject> target(obj);
    // Feedback uses the onDown and onUp slots here instead of EventTrigger entries, so a repeated
    // call replaces it and does not stack. zoomValue is copied, so changing it later affects only
    // handlers added after that.
    trigger->onDown = [target, scale, zoom = zoomValue] { ScaleTo(target, scale * zoom); };
    trigger->onUp = [target, scale] { ScaleTo(target, scale); };
    trigger->onClick = GatedClick(obj, std::move(action));
}

engine::EventTrigger* MonoEventComponent::AddPointerDown(engine::GameObject* obj) {
    // Returns null for a null or destroyed object, so callers that use the result must check it.
    return AddScaleFeedback(obj, engine::EventTriggerType::PointerDown, zoomValue);
}

engine::EventTrigger* MonoEventComponent::AddPointerUp(engine::GameObject* obj) {
    // Factor 1 means the scale sampled at this call, not a scale of 1.
    return AddScaleFeedback(obj, engine::EventTriggerType::PointerUp, 1);
}

void MonoEventComponent::AddPointerDown(engine::GameObject* obj, EventAction action, bool) {
    if (!Usable(obj)) return;
    // The final false leaves out CanUseClick, so these handlers still run while clicks are
    // switched off; CanControl can still refuse them.
    GameObjectUtils::GetOrAddComponent<engine::EventTrigger>(obj)->Add(engine::EventTriggerType::PointerDown,
                                             HookedEntry(obj, engine::EventTriggerType::PointerDown, std::move(action),
                                                         &OnDownGo, false));
}

void MonoEventComponent::AddPointerUp(engine::GameObject* obj, EventAction action) {
    if (!Usable(obj)) return;
    // Mirrors the pointer-down version, reporting to OnUpGo.
    GameObjectUtils::GetOrAddComponent<engine::EventTrigger>(obj)->Add(engine::EventTriggerType::PointerUp,
                                             HookedEntry(obj, engine::EventTriggerType::PointerUp, std::move(action),
                                                         &OnUpGo, false));
}

void MonoEventComponent::AddGatedEntry(engine::GameObject* obj, engine::EventTriggerType type, EventAction action,
                                       const std::function<void(engine::GameObject*)>* hook, bool feedback, bool clear) {
    // Checked before anything is touched, so an unusable object gets no trigger component and no
    // feedback.
    if (!Usable(obj)) return;
    auto* trigger = GameObjectUtils::GetOrAddComponent<engine::EventTrigger>(obj);
    // Emptied before this call's own feedback is added, so that the feedback stays with the entry.
    if (clear) trigger->triggers.clear();
    if (feedback) {
        AddPointerDown(obj);
        AddPointerUp(obj);
    }
    // Appended, so without `clear` a second call for the same kind leaves both actions in place.
    // `clear` removes entries of every kind, including feedback added earlier, not just those of
    // `type`.
    trigger->Add(type, HookedEntry(obj, type, std::move(action), hook, true));
}

namespace {
// The addresses are of static members, which live as long as the program, so handlers can keep the
// pointer. A kind outside these four gives null, and its handler then reports to nobody.
const std::function<void(engine::GameObject*)>* HookOf(engine::EventTriggerType type) {
    switch (type) {
        case engine::EventTriggerType::PointerEnter: return &MonoEventComponent::OnEnterGo;
        case engine::EventTriggerType::PointerDown: return &MonoEventComponent::OnDownGo;
        case engine::EventTriggerType::PointerUp: return &MonoEventComponent::OnUpGo;
        case engine::EventTriggerType::PointerClick: return &MonoEventComponent::OnClickGo;
        default: return nullptr;
    }
}
}  // namespace

void MonoEventComponent::AddEventTrigger(engine::GameObject* obj, engine::EventTriggerType eventTriggerType,
                                         EventAction action, SeType, bool, bool IsClearTrigger) {
    // The hook follows the event kind: a PointerEnter entry reports to OnEnterGo, a PointerUp
    // entry to OnUpGo.
    AddGatedEntry(obj, eventTriggerType, std::move(action), HookOf(eventTriggerType), true, IsClearTrigger);
}

void MonoEventComponent::AddEventTrigger(engine::GameObject* obj, int index, engine::EventTriggerType eventTriggerType,
                                         std::function<void(engine::BaseEventData&, int)> action, SeType, bool,
                                         bool IsClearTrigger) {
    EventAction withIndex;
    // The index is copied into the wrapper, so a caller's loop variable may change afterwards. As
    // with clicks, a null action stays empty and is skipped.
    if (action) withIndex = [action = std::move(action), index](engine::BaseEventData& data) { action(data, index); };
    // CanControl is still asked with the real kind: an indexed PointerDown entry is checked as
    // PointerDown but reported to OnClickGo.
    AddGatedEntry(obj, eventTriggerType, std::move(withIndex), &OnClickGo, true, IsClearTrigger);
}

void MonoEventComponent::AddEventTrigger_NoGuideEvent(engine::GameObject* obj, engine::EventTriggerType eventTriggerType,
                                                      EventAction action, SeType, bool, bool IsClearTrigger) {
    // Only the hook and the feedback are dropped; CanUseClick and CanControl can still block the
    // entry.
    AddGatedEntry(obj, eventTriggerType, std::move(action), nullptr, false, IsClearTrigger);
}

void MonoEventComponent::AddListener(engine::EventTrigger::Entry& entry, EventAction action) {
    // Adds the action as it is, without gates or hook. A null one is ignored, so the callback list
    // never receives an empty function from here.
    if (action) entry.callback.Add(std::move(action));
}

void MonoEventComponent::SceneScrollRectOnValueChanged(engine::ScrollRect* scrollRect,
                                                       std::function<void(engine::Vector2)> action) {
    if (!scrollRect || scrollRect->IsDestroyed() || !action) return;
    // The Ref passed along ties the listener to the scroll view's lifetime. Listeners add up:
    // calling twice with the same action registers it twice.
    scrollRect->onValueChanged.Add(engine::Ref<engine::ScrollRect>(scrollRect), std::move(action));
}

// ---- contact callbacks ----

#define FW_CONTACT_CALLBACK(Operation, Forwarder, Member, Argument)                                   \
    void MonoEventComponent::Operation(engine::GameObject* obj, std::function<void(Argument)> _triggerCallBack) { \
        if (!Usable(obj)) return;                                                                     \
        GameObjectUtils::GetOrAddComponent<Forwarder>(obj)->Member = std::move(_triggerCallBack);                               \
    }

// Enter, stay and exit of a kind share one forwarder component but use separate members, so
// setting one leaves the other two as they were. The first call adds the forwarder and later calls
// find it. The 3D and 2D trigger forwarders use the same member names, so the class in the second
// column is what tells them apart. Passing an empty function clears that callback.
FW_CONTACT_CALLBACK(AddTriggerEnterCallBack, TriggerCallBack, triggerEnterCallBack, engine::Collider*)
FW_CONTACT_CALLBACK(AddTriggerStayCallBack, TriggerCallBack, triggerStayCallBack, engine::Collider*)
FW_CONTACT_CALLBACK(AddTriggerExitCallBack, TriggerCallBack, triggerExitCallBack, engine::Collider*)
FW_CONTACT_CALLBACK(AddTrigger2DEnterCallBack, Trigger2DCallBack, triggerEnterCallBack, engine::Collider2D*)
FW_CONTACT_CALLBACK(AddTrigger2DStayCallBack, Trigger2DCallBack, triggerStayCallBack, engine::Collider2D*)
FW_CONTACT_CALLBACK(AddTrigger2DExitCallBack, Trigger2DCallBack, triggerExitCallBack, engine::Collider2D*)
FW_CONTACT_CALLBACK(AddCollisionEnterCallBack, CollisionCallBack, collisionEnterCallBack, const engine::Collision&)
FW_CONTACT_CALLBACK(AddCollisionStayCallBack, CollisionCallBack, collisionStayCallBack, const engine::Collision&)
FW_CONTACT_CALLBACK(AddCollisionExitCallBack, CollisionCallBack, collisionExitCallBack, const engine::Collision&)
FW_CONTACT_CALLBACK(AddCollisionEnter2DCallBack, Collision2DCallBack, collision2DEnterCallBack, const engine::Collision2D&)
FW_CONTACT_CALLBACK(AddCollisionStay2DCallBack, Collision2DCallBack, collision2DStayCallBack, const engine::Collision2D&)
FW_CONTACT_CALLBACK(AddCollisionExit2DCallBack, Collision2DCallBack, collision2DExitCallBack, const engine::Collision2D&)

#undef FW_CONTACT_CALLBACK

} // namespace fw
