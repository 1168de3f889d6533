#pragma once
// The standard ease set of the tweening package: each maps the progress 0..1 of a run to a blend
// factor (0 at the start, 1 at the end; Elastic and Back overshoot). Keep every ease exactly 0 at 0
// and 1 at 1: completed tweens rely on landing on their end value.
#include <string_view>

namespace engine {

enum class Ease {
    Unset,  // the package's default (OutQuad for tweens, Linear for sequences)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

class Eases {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;

    // `t` is clamped to 0..1. `overshootOrAmplitude` shapes Back (the overshoot) and Elastic (the
    // amplitude, at least 1); `period` shapes Elastic (0 picks 0.3, or 0.45 for InOutElastic).
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);
    static std::string_view Name(Ease ease);
};

} // namespace engine
