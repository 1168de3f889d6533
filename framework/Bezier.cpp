/*
 * Evaluates Bézier curves directly from their weighted-sum form. In 2-D, draw_bezier_curves
 * samples bezier_interpolation_func, which takes its binomial weights from
 * calc_combination_number; in 3-D, GetBeizerList samples the fixed quadratic formula. Nothing is
 * kept between calls.
 */
#include "framework/Bezier.h"

#include <cmath>

namespace fw {

std::uint64_t Bezier::calc_combination_number(int n, int k) {
    if (n < 0 || k < 0 || k > n) return 0;
    std::vector<std::uint64_t> row(static_cast<size_t>(n) + 1, 0);
    row[0] = 1;
    // One row is updated in place, with j going down so that row[j - 1] still holds the previous
    // row's value: 1 2 1 becomes 1 3 3 1. Results fit in 64 bits up to n = 67.
    for (int i = 1; i <= n; ++i)
        for (int j = i; j >= 1; --j) row[j] += row[j - 1];
    return row[k];
}

engine::Vector2 Bezier::bezier_interpolation_func(float t, std::span<const engine::Vector2> points, int count) {
    engine::Vector2 point{0, 0};
    if (count < 1 || static_cast<size_t>(count) > points.size()) return point;
    const int degree = count - 1;
    for (int i = 0; i < count; ++i) {
        // For three points at t = 0.5 the weights are 0.25, 0.5 and 0.25. At t = 0 or 1, pow(0, 0)
        // is 1, so the end point gets full weight.
        const float weight = static_cast<float>(calc_combination_number(degree, i)) *
                             std::pow(1 - t, static_cast<float>(degree - i)) * std::pow(t, static_cast<float>(i));
        point.x += weight * points[i].x;
        point.y += weight * points[i].y;
    }
    return point;
}

std::vector<engine::Vector2> Bezier::draw_bezier_curves(std::span<const engine::Vector2> points, int count, float dazi) {
    std::vector<engine::Vector2> out;
    if (count < 1 || static_cast<size_t>(count) > points.size()) return out;
    // A single point gives two copies of itself, whatever dazi is.
    if (count == 1) return {bezier_interpolation_func(0, points, count), points[0]};
    // Written as a negation so that NaN is rejected too.
    if (!(dazi > 0)) return out;
    // A dazi of 0.25 gives five samples, and the point appended after them repeats the one at t =
    // 1.
    for (float t = 0; t <= 1; t += dazi) out.push_back(bezier_interpolation_func(t, points, count));
    out.push_back(points[count - 1]);
    return out;
}

engine::Vector3 Bezier::CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::vector<engine::Vector3> Bezier::GetBeizerList(engine::Vector3 startPoint, engine::Vector3 controlPoint,
                                                   engine::Vector3 endPoint, int segmentNum) {
    std::vector<engine::Vector3> out;
    for (int i = 1; i <= segmentNum; ++i)
        out.push_back(CalculateCubicBezierPoint(static_cast<float>(i) / static_cast<float>(segmentNum), startPoint,
                                                controlPoint, endPoint));
    return out;
}

} // namespace fw
