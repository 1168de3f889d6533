#pragma once
// A curve of keyframes (time, value, in and out tangents) evaluated with cubic Hermite segments, as
// the engine family's animation curves are. Keys stay sorted by time; wrap modes decide what lies
// before the first and after the last key. An empty curve evaluates to 0 everywhere.
#include <limits>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key; infinite makes the segment before it a step
    float outTangent = 0;  // slope leaving the key; infinite makes the segment after it a step

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
};

enum class WrapMode {
    Default,        // as Once
    Once,           // hold the end key's value (clip animation: stops at the end)
    Loop,           // repeat from the start
    PingPong,       // back and forth
    ClampForever,   // hold the end key's value (clip animation: keeps playing on the last frame)
};

class AnimationCurve {
public:
    static constexpr float kStep = std::numeric_limits<float>::infinity();

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-curve from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The value `v` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float time) const;

    // Adds a key in time order; a key at a time already taken is refused (-1). Returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    // Replaces key `index`, keeping the keys sorted; returns its new index (-1 when out of range).
    int MoveKey(int index, Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    // Time of the last key (0 when empty): the length of a clip or an ease made from the curve.
    float Duration() const { return keys_.empty() ? 0 : keys_.back().time; }

    // Tangents that make key `index` smooth (the slope between its neighbours).
    void SmoothTangents(int index);

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

private:
    float EvaluateInside(float time) const;
    std::vector<Keyframe> keys_;
};

} // namespace engine
