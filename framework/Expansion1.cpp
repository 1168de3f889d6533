/*
 * Builds one scale sequence in Awake and afterwards only rewinds, pauses or kills it. Each
 * enabling restarts it from the first step, and the other methods do nothing when there is no
 * sequence.
 */
#include "framework/Expansion1.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Transform.h"

namespace fw {

void Expansion1::Awake() {
    engine::Transform* t = GetTransform();
    sequence_ = engine::Tweens::NewSequence();
    sequence_->Append(engine::TweenScale(t, value1, duration1)->SetEase(engine::Ease::Linear));
    sequence_->Append(engine::TweenScale(t, value2, duration2)->SetEase(engine::Ease::Linear));
    sequence_->Append(engine::TweenScale(t, value3, duration3)->SetEase(engine::Ease::Linear));
    sequence_->AppendInterval(interval);
    // With the default fields one round lasts 0.2 + 0.2 + 0.05 + 1 = 1.45 seconds; -1 repeats it
    // without end. Auto-kill is off because StartTween and StopTween reuse this same sequence.
    sequence_->SetLoops(-1, engine::LoopType::Restart).SetAutoKill(false).SetTarget(t);
}

void Expansion1::OnEnable() { StartTween(); }

void Expansion1::OnDestroy() {
    // Killed before the pointer is dropped, since the endless sequence would not finish by itself
    // and its target is going away.
    if (sequence_) sequence_->Kill();
    sequence_.reset();
}

void Expansion1::StopTween() {
    if (sequence_) sequence_->Pause();
}

void Expansion1::StartTween() {
    if (sequence_) sequence_->Restart();
}

} // namespace fw
