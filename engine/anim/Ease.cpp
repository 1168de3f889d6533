/*
 * Maps progress to a blend factor with one formula per ease, after both ends have been cut off, so
 * the formulas see only values between 0 and 1. The in-out eases meet at 0.5 in the middle, mostly
 * by playing an in shape and then an out shape at half height. Bounce and elastic build on the
 * helpers below, which the in-out forms call with progress stretched to twice the speed.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of equal steepness, each reaching 1 where it meets the next, so there is no jump.
// Their low points are 0, 0.75, 0.9375 and 0.984375; at 2 / 2.75 the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Elastic as an oscillation with amplitude `a` (at least 1) and period `p`.
float InElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The shift s makes the wave reach exactly 1 at the end: the sine there is -1 / a, which the
    // amplitude and the minus sign turn into 1. Amplitudes below 1 could not reach it and have no
    // arcsine, so they count as 1.
    float s = a <= 1 ? p / 4 : p / kTwoPi * std::asin(1 / a);
    if (a < 1) a = 1;
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s = a <= 1 ? p / 4 : p / kTwoPi * std::asin(1 / a);
    if (a < 1) a = 1;
    // The wave dies away around 1; the same shift makes it start at 0, where the sine is -1 / a.
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

}  // namespace

// The first test is written as a negation so that a NaN progress also gives 0.
float Eases::Evaluate(Ease ease, float t, float overshoot, float period) {
    // The ends are exact whatever the formula's rounding: a finished tween lands on its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        // Unset is plain Linear here, so a caller wanting another default has to put it in before
        // the call.
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return t >= 1 ? 1 : 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return t >= 1 ? 1 : -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        // The halves mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            // Shifts the second half to run from -1 to 0, so the cube rises to 0 and the sum to 1;
            // 0.75 gives u = -0.5 and 0.9375.
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { float u = t - 1; return 1 - u * u * u * u; }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { float u = t - 1; return u * u * u * u * u + 1; }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u * u * u + 1;
        }
        // The power never gets to 0: just after the start it is about 0.001, so the exact 0 comes
        // from the early return.
        case Ease::InExpo: return t <= 0 ? 0 : (t >= 1 ? 1 : std::pow(2.0f, 10 * (t - 1)));
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: { float u = t - 1; return std::sqrt(1 - u * u); }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            float u = 2 * t - 2;
            return 0.5f * (std::sqrt(1 - u * u) + 1);
        }
        // The overshoot argument serves as the amplitude here, so a caller that leaves it out gets
        // kDefaultOvershoot as amplitude.
        case Ease::InElastic: return InElastic(t, overshoot, period > 0 ? period : 0.3f);
        case Ease::OutElastic: return OutElastic(t, overshoot, period > 0 ? period : 0.3f);
        case Ease::InOutElastic: {
            float p = period > 0 ? period : 0.45f;
            return t < 0.5f ? 0.5f * InElastic(2 * t, overshoot, p) : 0.5f * OutElastic(2 * t - 1, overshoot, p) + 0.5f;
        }
        // Falls below 0 before it rises: with the default overshoot, 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: { float u = t - 1; return u * u * ((overshoot + 1) * u + overshoot) + 1; }
        case Ease::InOutBack: {
            float s = overshoot * 1.525f;
            if (t < 0.5f) { float u = 2 * t; return 0.5f * (u * u * ((s + 1) * u - s)); }
            float u = 2 * t - 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        // The out bounce turned round in both time and value.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    return t;
}

std::string_view Eases::Name(Ease ease) {
    // The names are found by the enum's number, so they must stay in the order of Ease; an entry
    // added in only one place would shift the later ones. Values beyond the table give "Unknown".
    static constexpr std::string_view names[] = {
        "Unset",     "Linear",     "InSine",       "OutSine",   "InOutSine",  "InQuad",       "OutQuad",
        "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",     "InOutQuart",
        "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",    "OutExpo",    "InOutExpo",    "InCirc",
        "OutCirc",   "InOutCirc",  "InElastic",    "OutElastic", "InOutElastic", "InBack",    "OutBack",
        "InOutBack", "InBounce",   "OutBounce",    "InOutBounce"};
    auto index = static_cast<size_t>(ease);
    return index < std::size(names) ? names[index] : "Unknown";
}

} // namespace engine
