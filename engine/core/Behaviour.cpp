/*
 * Decides when a change of the enabled flag or a destruction runs life phases, which
 * detail::Lifecycle carries out, and passes coroutine calls on to Runtime.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && GetGameObject()->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored by now, so a component in a pending batch, not yet awoken or on an
    // inactive object changes state without running a phase.
    if (IsDestroyed() || pendingBatch_ || !awoken_ || !GetGameObject()->ActiveInHierarchy()) return;
    if (enabled) detail::Lifecycle::Activate(this);
    else detail::Lifecycle::Deactivate(this);
}

CoroutineId Behaviour::StartCoroutine(Coroutine routine) { return Runtime::StartCoroutine(this, std::move(routine)); }
void Behaviour::StopCoroutine(CoroutineId id) { Runtime::StopCoroutine(id); }
void Behaviour::StopAllCoroutines() { Runtime::StopCoroutinesOf(this); }

void Behaviour::DestroyNow() {
    if (Object::IsDestroyed()) return;
    // The base call at the end has the object remove this component, which may drop its last
    // owner; this reference keeps it alive until the return.
    auto keepAlive = shared_from_this();
    detail::Lifecycle::Deactivate(this);
    Runtime::StopCoroutinesOf(this);
    if (awoken_) detail::SafeCall(this, "OnDestroy", [this] { OnDestroy(); });
    Component::DestroyNow();
}

} // namespace engine
