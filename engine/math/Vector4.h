#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4D vector of floats: the vector properties of a material (a hole's centre or size in x and y,
// the rest unused).
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue = 0, float wValue = 0)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }

    // Approximate equality, as the engine family compares vectors (squared distance below 1e-10).
    bool operator==(Vector4 o) const {
        const float dx = x - o.x, dy = y - o.y, dz = z - o.z, dw = w - o.w;
        return dx * dx + dy * dy + dz * dz + dw * dw < 1e-10f;
    }
};

} // namespace engine
