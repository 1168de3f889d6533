/*
 * Keeps the keys sorted by time and turns a time into a value. Evaluate brings a time outside the
 * keys back into their range by the wrap mode of that side, then EvaluateInside finds the two keys
 * around it and blends their values and slopes. The binary searches depend on the order, so each
 * edit has to preserve it.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Unlike AddKey, this accepts keys of equal time and keeps their given order; at that time the
// value jumps to that of the last one.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    // Facing tangents equal to the slope make the cubic a straight line: from (0, 0) to (2, 4)
    // both are 2, and time 1 gives 2.
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v)});
    return AnimationCurve({Keyframe(t0, v, 0, 0), Keyframe(t1, v, 0, 0)});
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    keys_.erase(keys_.begin() + index);
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= Length()) return -1;
    // The old key goes first, so its time is free and the new key may keep it.
    keys_.erase(keys_.begin() + index);
    int at = AddKey(key);
    return at;
}

void AnimationCurve::SmoothTangents(int index) {
    if (index < 0 || index >= Length() || Length() < 2) return;
    // An end key stands in for its missing neighbour, which leaves the slope of its one segment.
    // For (0, 0), (1, 2), (4, 6) the middle key gets 6 / 4 = 1.5.
    const Keyframe& before = keys_[std::max(0, index - 1)];
    const Keyframe& after = keys_[std::min(Length() - 1, index + 1)];
    float dt = after.time - before.time;
    float slope = dt != 0 ? (after.value - before.value) / dt : 0;
    keys_[index].inTangent = keys_[index].outTangent = slope;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1 || !std::isfinite(time)) return keys_.front().value;
    const float first = keys_.front().time, last = keys_.back().time;
    const float length = last - first;
    auto wrap = [&](WrapMode mode, float t) {
        switch (mode) {
            // With keys from 1 to 3, time 6 lies 5 after the first; two whole lengths are taken
            // off, which gives 2.
            case WrapMode::Loop: return first + (t - first - std::floor((t - first) / length) * length);
            case WrapMode::PingPong: {
                float u = std::fmod(t - first, 2 * length);
                // fmod keeps the sign of its input, so times before the first key need one period
                // added.
                if (u < 0) u += 2 * length;
                return first + (u <= length ? u : 2 * length - u);
            }
            default: return std::clamp(t, first, last);
        }
    };
    if (time < first) time = wrap(preWrapMode, time);
    else if (time > last) time = wrap(postWrapMode, time);
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // An infinite slope would spoil the sum below; the segment holds its first value until the
    // next key's time instead.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float t = (time - a.time) / dt;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // The tangents are slopes per unit of time while t runs from 0 to 1 over the segment, hence
    // the factor dt.
    return h00 * a.value + h10 * a.outTangent * dt + h01 * b.value + h11 * b.inTangent * dt;
}

} // namespace engine
