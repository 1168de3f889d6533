#pragma once
// A tick source: every frame it adds the scaled frame time to five accumulators and raises the
// quarter-second, half-second, second, minute and hour events. An accumulator is reset to 0 when it
// fires (the overshoot is dropped), so each event fires at most once a frame.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/IComponent.h"

#include <vector>

namespace fw {

class CountDownComponent : public IComponent {
public:
    // The component that started last.
    static inline engine::Ref<CountDownComponent> Instance;

    float secondOneInFour = 0;
    float secondOneInTwo = 0;
    float second = 0;
    float minute = 0;
    float hour = 0;

    engine::Event<> SecondOneInFourEvent;
    engine::Event<> SecondOneInTwoEvent;
    engine::Event<> SecondEvent;
    engine::Event<> MinuteEvent;
    engine::Event<> HourEvent;

    // The tips timer and the fields kept for this component's users; it does not read them itself.
    float _time = 0;
    float targetTime = 5;
    bool isTime = false;
    bool isSynthesis = false;
    engine::Ref<engine::GameObject> index1;
    engine::Ref<engine::GameObject> index2;

    // Adds (or removes one added) TipsUpdate on SecondEvent.
    void AddTipsUpdate();
    void RemoveTipsUpdate();
    void StartTipsTime();
    void StopTipsTime();

protected:
    void Start() override;
    void Update() override;

private:
    void TipsUpdate() {}
    std::vector<int> tipsListeners_;
};

} // namespace fw
