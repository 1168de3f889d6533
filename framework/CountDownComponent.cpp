/*
 * Accumulates frame time into separate counters and raises an event when each reaches its
 * threshold. It also keeps the list of listener ids behind the tips calls, and a tips timer that
 * is only reset and flagged here.
 */
#include "framework/CountDownComponent.h"

#include "engine/core/Time.h"

namespace fw {

void CountDownComponent::Start() { Instance = this; }

void CountDownComponent::Update() {
    const float dt = engine::Time::DeltaTime();
    secondOneInFour += dt;
    secondOneInTwo += dt;
    second += dt;
    minute += dt;
    hour += dt;
    if (second >= 1) {
        // Listeners run before the reset, so during the event they still read a value of at least
        // 1.
        SecondEvent.Invoke();
        second = 0;
    }
    if (secondOneInTwo >= 0.5f) {
        SecondOneInTwoEvent.Invoke();
        secondOneInTwo = 0;
    }
    if (secondOneInFour >= 0.25f) {
        SecondOneInFourEvent.Invoke();
        secondOneInFour = 0;
    }
    if (minute >= 60) {
        MinuteEvent.Invoke();
        minute = 0;
    }
    if (hour >= 3600) {
        HourEvent.Invoke();
        hour = 0;
    }
}

void CountDownComponent::AddTipsUpdate() {
    auto self = engine::Ref<CountDownComponent>(this);
    tipsListeners_.push_back(SecondEvent.Add(self, [self] {
        if (auto* c = self.Get()) c->TipsUpdate();
    }));
}

void CountDownComponent::RemoveTipsUpdate() {
    // Ids are removed newest first, one for each call; with none left the call does nothing.
    if (tipsListeners_.empty()) return;
    SecondEvent.Remove(tipsListeners_.back());
    tipsListeners_.pop_back();
}

void CountDownComponent::StartTipsTime() {
    _time = 0;
    isTime = true;
}

void CountDownComponent::StopTipsTime() {
    _time = 0;
    isTime = false;
}

} // namespace fw
