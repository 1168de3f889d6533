/*
 * Turns closed outlines into convex pieces that the simulation can take, and answers whether a
 * local point lies inside them. CollectShapes adds the offset, makes the outline counter-clockwise
 * and passes it whole if it is small and convex, else cuts it into triangles; the convexity and
 * ear tests depend on that winding. The setters change the stored outlines and then mark the shape
 * as changed.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/math/Mathf.h"
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vector2>& points) {
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector2 p = points[i], q = points[(i + 1) % points.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area / 2;
}

bool IsConvex(const std::vector<Vector2>& ccw) {
    for (size_t i = 0; i < ccw.size(); ++i)
        if (Cross(ccw[i], ccw[(i + 1) % ccw.size()], ccw[(i + 2) % ccw.size()]) < 0) return false;
    return true;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise outline. An outline that crosses itself may leave a
// remainder without ears; what was cut so far is kept.
void Triangulate(std::vector<Vector2> ring, std::vector<std::vector<Vector2>>& out) {
    // Each pass removes one corner or returns, so the guard is only a second bound on the loop.
    size_t guard = ring.size() * ring.size() + 8;
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            const size_t n = ring.size();
            Vector2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            float turn = Cross(a, b, c);
            if (turn < 0) continue;  // reflex corner
            if (turn == 0) {         // collinear: drop the middle point
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            bool blocked = false;
            // A corner is no ear while another corner lies in its triangle or on its border:
            // cutting it there could cover ground outside the outline.
            for (size_t j = 0; j < n && !blocked; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                blocked = InTriangle(ring[j], a, b, c);
            }
            if (blocked) continue;
            out.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) return;
    }
    // A last triangle that is flat or clockwise is dropped.
    if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 0) out.push_back(ring);
}

std::vector<Vector2> Pentagon(float radius) {
    std::vector<Vector2> points;
    for (int i = 0; i < 5; ++i) {
        float a = (90.0f + 72.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// GetPath returns a reference, so the answer for a bad index needs an object that outlives the
// call.
const std::vector<Vector2> kEmpty;

}  // namespace

PolygonCollider2D::PolygonCollider2D() : paths_{Pentagon(0.5f)} {}

void PolygonCollider2D::SetPathCount(int count) {
    paths_.resize(static_cast<size_t>(std::max(0, count)));
    MarkShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= PathCount()) return kEmpty;
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) return;
    // Skipped indices become empty outlines, which give no shapes: path 3 set on a collider with
    // one path leaves 1 and 2 empty.
    if (index >= PathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    MarkShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }

void PolygonCollider2D::CollectShapes(std::vector<LocalShape>& out) const {
    for (const auto& path : paths_) {
        std::vector<Vector2> ring;
        for (Vector2 p : path) ring.push_back(p + Offset());
        if (ring.size() < 3) continue;
        if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
        std::vector<std::vector<Vector2>> pieces;
        // Eight corners is Box2D's usual limit for one polygon, and PhysicsWorld leaves out pieces
        // above the limit. An L of six corners goes to Triangulate and comes back as four
        // triangles.
        if (ring.size() <= 8 && IsConvex(ring)) pieces.push_back(ring);
        else Triangulate(ring, pieces);
        for (auto& piece : pieces) out.push_back({LocalShape::Kind::Polygon, std::move(piece), 0});
    }
}

bool PolygonCollider2D::ContainsLocalPoint(Vector2 local) const {
    bool inside = false;
    for (const auto& path : paths_) {
        std::vector<Vector2> ring;
        for (Vector2 p : path) ring.push_back(p + Offset());
        if (Physics2D::IsPointInPolygon(local, ring)) inside = !inside;
    }
    return inside;
}

} // namespace engine
