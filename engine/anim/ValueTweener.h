#pragma once
// The value tween behind Tweens::To and the shortcuts: any float, Vector2, Vector3 or Color read
// through a getter and written through a setter. The getter is read at the start (after the delay);
// the setter is written on every step.
#include "engine/anim/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <utility>

namespace engine {
namespace detail {

template <class T> struct TweenMath {
    static T Add(T a, T b) { return a + b; }
    static T Sub(T a, T b) { return a - b; }
    static T Scale(T a, float s) { return a * s; }
};
template <> struct TweenMath<Color> {
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(Color a, float s) { return a * s; }
};

}  // namespace detail

template <class T>
class ValueTweener : public Tweener {
public:
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration)
        : Tweener(duration), getter_(std::move(getter)), setter_(std::move(setter)), input_(endValue) {}

    T StartValue() const { return start_; }
    T EndValue() const { return end_; }

protected:
    using M = detail::TweenMath<T>;

    void ReadStart() override {
        start_ = getter_ ? getter_() : T{};
        end_ = relative_ ? M::Add(start_, input_) : input_;
        change_ = M::Sub(end_, start_);
    }
    void MakeFrom(bool relative) override {
        T present = getter_ ? getter_() : T{};
        start_ = relative ? M::Add(present, input_) : input_;
        end_ = present;
        change_ = M::Sub(end_, start_);
        if (setter_) setter_(start_);
    }
    void ApplyFactor(float factor, int increments) override {
        if (setter_) setter_(M::Add(start_, M::Scale(change_, factor + static_cast<float>(increments))));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T input_;
    T start_{}, end_{}, change_{};
};

} // namespace engine
