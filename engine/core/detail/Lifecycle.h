#pragma once
// The life-phase transitions of a Behaviour, shared by the scene graph and the frame loop.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/SafeCall.h"

namespace engine::detail {

struct Lifecycle {
    static void Awaken(Behaviour* b) {
        if (b->awoken_) return;
        b->awoken_ = true;
        SafeCall(b, "Awake", [b] { b->Awake(); });
    }
    // Awake if needed, then OnEnable when enabled and still active.
    static void Activate(Behaviour* b) {
        Awaken(b);
        if (b->enabled_ && !b->enabledCalled_ && !b->IsDestroyed() && b->GetGameObject()->ActiveInHierarchy()) {
            b->enabledCalled_ = true;
            SafeCall(b, "OnEnable", [b] { b->OnEnable(); });
        }
    }
    static void Deactivate(Behaviour* b) {
        if (!b->enabledCalled_) return;
        b->enabledCalled_ = false;
        SafeCall(b, "OnDisable", [b] { b->OnDisable(); });
    }
    static bool PendingBatch(const Behaviour* b) { return b->pendingBatch_; }
    static void SetPendingBatch(Behaviour* b, bool pending) { b->pendingBatch_ = pending; }
    static bool Started(const Behaviour* b) { return b->started_; }
    static void MarkStarted(Behaviour* b) { b->started_ = true; }
};

} // namespace engine::detail
