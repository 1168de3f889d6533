/*
 * Plain value arithmetic on two floats, without allocation or shared state. Operators return new
 * vectors and the compound forms change the left side. Equality is tolerant, so two vectors can
 * compare equal while their components differ slightly.
 */
#pragma once
#include <cmath>

namespace engine {

// A 2D vector of floats: canvas positions, sizes, anchors, pointer positions.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, which is enough for comparing lengths and lets it run at compile
    // time.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Lengths up to 1e-5 give zero instead of a division by almost nothing; callers can test
        // for that zero.
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // t is held to 0..1, so the result stays between a and b: from (0, 0) to (10, 20), a t of
        // 1.5 gives (10, 20).
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Approximate equality, as the engine family compares vectors (squared distance below 1e-10).
    bool operator==(Vector2 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

} // namespace engine
