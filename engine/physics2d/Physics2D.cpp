/*
 * Answers overlap and ray questions about 2D colliders, and passes settings and manual steps on to
 * the shared PhysicsWorld. An overlap query syncs that world with the transforms, lets Box2D
 * gather the fixtures near a box, filters them by life, layer and exact shape, and sorts the
 * colliders by depth; the single forms take the front of that list. A ray cast starts with a point
 * query at its origin, which also does the sync the cast relies on.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {
using detail::PhysicsWorld;

namespace {

// Rays longer than this (world units) are cut: Box2D needs an end point.
constexpr float kLongestRay = 1e6f;

// A layer outside 0 to 31 has no bit in the mask, so only the all-layers mask accepts it. With
// mask ~(1 << 2), layer 2 shifts down to a 0 bit and layer 3 to a 1.
bool InMask(const Collider2D* collider, int layerMask) {
    int layer = collider->GetGameObject()->Layer();
    if (layer < 0 || layer > 31) return layerMask == Physics2D::kAllLayers;
    return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

// Nearest the camera first (lowest z), then in the order the colliders were made.
void SortByDepth(std::vector<Collider2D*>& colliders) {
    std::sort(colliders.begin(), colliders.end(), [](const Collider2D* a, const Collider2D* b) {
        float za = a->GetTransform()->Position().z, zb = b->GetTransform()->Position().z;
        return za != zb ? za < zb : a->GetInstanceID() < b->GetInstanceID();
    });
}

// Every live collider whose fixtures pass `test`, once each.
template <class Test>
std::vector<Collider2D*> Query(const b2AABB& box, int layerMask, Test&& test) {
    struct Callback : b2QueryCallback {
        Test* test;
        int mask;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = PhysicsWorld::ColliderOf(fixture);
            // True tells Box2D to carry on with the query; false would end it at this fixture.
            if (!c || c->IsDestroyed() || !InMask(c, mask)) return true;
            // A collider cut into several fixtures is reported once for each, and one already
            // found needs no second shape test. A piece that fails the test does not rule its
            // collider out, as a later piece may pass.
            if (std::find(found.begin(), found.end(), c) != found.end()) return true;
            if ((*test)(fixture)) found.push_back(c);
            return true;
        }
    } callback;
    callback.test = &test;
    callback.mask = layerMask;
    PhysicsWorld::Get().World().QueryAABB(&callback, box);
    SortByDepth(callback.found);
    return callback.found;
}

}  // namespace

Vector2 Physics2D::Gravity() { return PhysicsWorld::Get().Gravity(); }
void Physics2D::SetGravity(Vector2 unitsPerSecondSquared) { PhysicsWorld::Get().SetGravity(unitsPerSecondSquared); }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) { return PhysicsWorld::Get().LayersIgnored(layer1, layer2); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    auto& world = PhysicsWorld::Get();
    world.Sync();
    const b2Vec2 p = PhysicsWorld::ToMetres(point);
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    return Query(box, layerMask, [&](b2Fixture* fixture) { return fixture->TestPoint(p); });
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    // The negated test also turns NaN away, since NaN >= 0 is false.
    if (!(radius >= 0) || !std::isfinite(radius)) return {};
    auto& world = PhysicsWorld::Get();
    world.Sync();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 1e-5f);
    b2Transform at;
    at.Set(PhysicsWorld::ToMetres(point), 0);
    b2AABB box;
    circle.ComputeAABB(&box, at, 0);
    return Query(box, layerMask, [&](b2Fixture* fixture) {
        const b2Shape* shape = fixture->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child)
            if (b2TestOverlap(&circle, 0, shape, child, at, fixture->GetBody()->GetTransform())) return true;
        return false;
    });
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    auto all = OverlapCircleAll(point, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    const Vector2 unit = direction.Normalized();
    // NaN and negative distances are refused here, while the infinite default passes and is cut on
    // the next line.
    if (unit.SqrMagnitude() == 0 || !(distance >= 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hit;
    distance = std::min(distance, kLongestRay);
    // A ray from inside a collider hits it where it starts.
    if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
        hit.collider = Ref<Collider2D>(inside);
        hit.point = origin;
        hit.normal = -unit;
        return hit;
    }
    // Box2D reports fixtures in no set order. Returning the fraction shortens the ray to that hit,
    // so whatever is accepted later is nearer and the last one stored is the nearest.
    struct Callback : b2RayCastCallback {
        int mask;
        b2Fixture* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float f) override {
            Collider2D* c = PhysicsWorld::ColliderOf(fixture);
            if (!c || c->IsDestroyed() || !InMask(c, mask)) return -1;  // pass through
            best = fixture;
            point = p;
            normal = n;
            fraction = f;
            return f;  // only nearer hits from now on
        }
    } callback;
    callback.mask = layerMask;
    const b2Vec2 from = PhysicsWorld::ToMetres(origin);
    const b2Vec2 to = PhysicsWorld::ToMetres(origin + unit * distance);
    // Box2D asserts on a ray without length; with distance 0, only a collider holding the origin
    // can be hit.
    if (b2DistanceSquared(from, to) <= 0) return hit;
    PhysicsWorld::Get().World().RayCast(&callback, from, to);
    if (!callback.best) return hit;
    hit.collider = Ref<Collider2D>(PhysicsWorld::ColliderOf(callback.best));
    hit.point = PhysicsWorld::ToUnits(callback.point);
    hit.normal = {callback.normal.x, callback.normal.y};
    hit.fraction = callback.fraction;
    // The fraction is of the cut length: 0.25 of a 10 unit ray gives a distance of 2.5.
    hit.distance = callback.fraction * distance;
    return hit;
}

bool Physics2D::IsPointInPolygon(Vector2 point, std::span<const Vector2> polygon) {
    bool inside = false;
    const size_t n = polygon.size();
    if (n < 3) return false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        // Counting one end as above and the other as not above keeps a corner level with the point
        // from being counted twice, and leaves b.y - a.y non-zero for the division. For the square
        // (0,0) to (2,2) and the point (1,1), only the edge at x = 2 lies to the right: one flip,
        // inside.
        if ((a.y > point.y) != (b.y > point.y)) {
            float x = (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x;
            if (point.x < x) inside = !inside;
        }
    }
    return inside;
}

// Same order as the frame hooks: step, then messages. A step of zero or less moves nothing, yet
// waiting messages are still sent.
void Physics2D::Simulate(float seconds) {
    auto& world = PhysicsWorld::Get();
    world.Step(seconds);
    world.DispatchContacts();
}

} // namespace engine
