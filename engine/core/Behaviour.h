#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

#include <cstdint>

namespace engine {
namespace detail { struct Lifecycle; }

// A component with life phases and per-frame callbacks. Awake runs once, when the component is
// added to an active object or when its object first becomes active; OnEnable / OnDisable follow
// every change of enabled and active-in-hierarchy; Start runs before the first Update.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs the coroutine at once up to its first wait, then once a frame; it ends with this
    // component or when the object goes inactive.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

protected:
    Behaviour() = default;
    // Keeps the enabled flag; the copy has run no life phase yet.
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Runtime;
    friend struct detail::Lifecycle;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool pendingBatch_ = false;   // added while a template or scene was being built
};

} // namespace engine
