#pragma once
#include "engine/anim/Sequence.h"
#include "engine/math/Vector3.h"
#include "framework/IComponent.h"

#include <memory>

namespace fw {

// A pulsing button look: scales to value1, value2 and value3 in their durations, rests for
// `interval`, and starts over, for ever, linearly. Each time the object is enabled it starts again
// from the first step.
class Expansion1 : public IComponent {
public:
    engine::Vector3 value1{1.2f, 1.2f, 1};
    engine::Vector3 value2{0.9f, 0.9f, 1};
    engine::Vector3 value3{1, 1, 1};
    float duration1 = 0.2f;
    float duration2 = 0.2f;
    float duration3 = 0.05f;
    float interval = 1;

    void StopTween();
    void StartTween();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Sequence> sequence_;
};

} // namespace fw
