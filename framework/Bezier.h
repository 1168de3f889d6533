#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace fw {

// Bézier curves of any degree over 2-D control points, and quadratic ones in 3-D.
// Invalid input gives an empty answer rather than reading past the points or looping for ever.
class Bezier {
public:
    // C(n, k) from Pascal's triangle built row by row; 0 when k > n.
    static std::uint64_t calc_combination_number(int n, int k);
    // The point at t of the curve of degree count - 1 over the first `count` points.
    static engine::Vector2 bezier_interpolation_func(float t, std::span<const engine::Vector2> points, int count);
    // The points at t = 0, dazi, 2 dazi, ... while t <= 1, then the last control point. Empty when
    // count is not within 1 .. points.size(), or when dazi <= 0 for two or more points.
    static std::vector<engine::Vector2> draw_bezier_curves(std::span<const engine::Vector2> points, int count, float dazi);
    // Quadratic, whatever the name says: (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
    // segmentNum points at t = i / segmentNum, i = 1 .. segmentNum (the end point last).
    static std::vector<engine::Vector3> GetBeizerList(engine::Vector3 startPoint, engine::Vector3 controlPoint,
                                                      engine::Vector3 endPoint, int segmentNum);
};

} // namespace fw
