/*
 * Keeps a Box2D world in step with the engine's bodies, colliders and transforms, and turns its
 * contacts into messages. Enabling a collider only flags it; Sync later reads the transforms,
 * bodies before colliders, and rebuilds fixtures where needed. Step syncs, prepares the bodies,
 * advances Box2D and writes the results to the transforms. Meanwhile BeginContact and EndContact
 * track contacts per pair of colliders and queue events, which DispatchContacts delivers
 * afterwards. Change stamps and version counters tell what can be skipped, and the world
 * generation tells whether a stored Box2D pointer is still valid.
 */
#include "engine/physics2d/detail/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/SafeCall.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactReceiver.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kPositionEpsilon = 1e-5f;  // world units: below this a transform counts as unmoved
constexpr float kAngleEpsilon = 1e-3f;     // degrees
constexpr float kScaleEpsilon = 1e-5f;
// Circles and polygons below these sizes are left out by BuildFixtures with a warning.
constexpr float kMinRadiusMetres = 0.001f;
constexpr float kMinAreaMetres = 1e-5f;

// Takes the short way round the circle: for 359 and 1 the remainder of 358 is -2, so the answer is
// 2.
float AngleDifference(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

// Depth is left out on purpose of the plane: a change in z alone does not move anything in the
// simulation.
bool Moved(Vector3 now, Vector3 before) {
    return std::fabs(now.x - before.x) > kPositionEpsilon || std::fabs(now.y - before.y) > kPositionEpsilon;
}

bool ScaleChanged(Vector3 a, Vector3 b) {
    // The tolerance grows with the old scale but not below that of scale 1: at scale 100 it is
    // 0.001, at 0.5 still 0.00001.
    auto differs = [](float x, float y) { return std::fabs(x - y) > kScaleEpsilon * std::max(1.0f, std::fabs(y)); };
    return differs(a.x, b.x) || differs(a.y, b.y);
}

// Shoelace sum, positive for a counter-clockwise ring. The caller halves it and takes its size,
// since a mirrored object turns the ring clockwise.
float TwiceSignedArea(const std::vector<b2Vec2>& points) {
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const b2Vec2& p = points[i];
        const b2Vec2& q = points[(i + 1) % points.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area;
}

// Points closer than the simulation can tell apart are merged; Box2D would reject the shape.
std::vector<b2Vec2> Weld(const std::vector<b2Vec2>& points, bool closed) {
    // With Box2D's default slop of 0.005 m this is 0.02 m.
    const float minDistance = 4.0f * b2_linearSlop;
    std::vector<b2Vec2> out;
    for (const auto& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Measured from the last point kept, not the last one read, so a run of tiny steps still
        // leaves points. At x = 0, 0.015 and 0.03 the middle one goes and the third stays.
        if (!out.empty() && b2DistanceSquared(out.back(), p) < minDistance * minDistance) continue;
        out.push_back(p);
    }
    // In a closed ring the last point also neighbours the first.
    if (closed && out.size() > 1 && b2DistanceSquared(out.front(), out.back()) < minDistance * minDistance) out.pop_back();
    return out;
}

// Bodies resting on something that moves or goes away must notice: Box2D leaves them asleep.
void WakeTouching(b2Body* body, const b2Fixture* only = nullptr) {
    // The list holds contacts whose bounding boxes overlap, touching or not, so near neighbours
    // may wake too. With `only` set, just the contacts of that fixture count. Call this before
    // fixtures or contacts are destroyed, because the list loses them then.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        if (only && edge->contact->GetFixtureA() != only && edge->contact->GetFixtureB() != only) continue;
        edge->other->SetAwake(true);
    }
}

void Warn(const Collider2D* collider, const std::string& what) {
    Log::Warning("Physics2D: " + collider->GetGameObject()->Name() + ": " + what);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components torn down at exit must still find a world to ask.
    static PhysicsWorld* current = nullptr;
    if (!current || current->generation_ != Runtime::Generation()) {
        // Every component of the old generation was destroyed by the reset; none touches this world.
        delete current;
        // `current` is set only after the constructor returns, so nothing the constructor runs may
        // call Get.
        current = new PhysicsWorld();
    }
    return *current;
}

// Zero is the mark of a component that was never given to a world.
bool PhysicsWorld::IsCurrent(std::uint64_t generation) { return generation != 0 && generation == Runtime::Generation(); }

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), generation_(Runtime::Generation()) {
    // The world object is both listener and filter, so Box2D calls BeginContact, EndContact and
    // ShouldCollide here, some of them from inside its own step.
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    InstallHooks();
}

void PhysicsWorld::InstallHooks() {
    // The hooks look the world up through Get instead of holding `this`, so they reach the current
    // world even after a reset replaced the one that installed them.
    Runtime::AddHook(FramePhase::FixedStep, [] { PhysicsWorld::Get().Step(Time::FixedDeltaTime()); });
    Runtime::AddHook(FramePhase::FixedContacts, [] { PhysicsWorld::Get().DispatchContacts(); });
}

// ---- settings ----

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Beyond this range the layer would index past ignoredLayers_ or shift past the 32 bits of an
    // entry.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("Physics2D.IgnoreLayerCollision: layers must be between 0 and 31");
        return;
    }
    // The rule is stored both ways, so LayersIgnored can be asked in either order: ignoring 3 and
    // 5 sets bit 5 in entry 3 and bit 3 in entry 5.
    auto set = [ignore](std::uint32_t& bits, int bit) {
        if (ignore) bits |= (1u << bit);
        else bits &= ~(1u << bit);
    };
    set(ignoredLayers_[layer1], layer2);
    set(ignoredLayers_[layer2], layer1);
    // Contacts already made between the two layers are checked again at the next step.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        // Sleeping bodies are woken so that one resting on a layer that is now ignored starts to
        // fall.
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
    }
}

bool PhysicsWorld::LayersIgnored(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (ignoredLayers_[layer1] >> layer2) & 1u;
}

// ---- bodies ----

b2Body* PhysicsWorld::BodyOf(const Rigidbody2D* rb) const {
    // After a reset body_ still holds an address from the deleted world. Comparing generations
    // turns it into null, so callers go through here and do not read body_ directly.
    return rb && rb->body_ && rb->worldGeneration_ == generation_ ? rb->body_ : nullptr;
}

void PhysicsWorld::EnableBody(Rigidbody2D* rb) {
    // Disabling keeps the Box2D body, so enabling again only switches it on, and only if
    // `simulated_` allows it. The rest of this method runs once for a body in a given world,
    // unless RemoveBody came between.
    if (b2Body* body = BodyOf(rb)) {
        body->SetEnabled(rb->simulated_);
        return;
    }
    Transform* t = rb->GetTransform();
    Vector3 position = t->Position();
    float angle = t->EulerAngles().z;
    b2BodyDef def;
    def.type = rb->bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb->bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
    def.position = ToMetres(Vector2(position.x, position.y));
    def.angle = angle * Mathf::Deg2Rad;
    def.linearVelocity = ToMetres(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->FreezeRotation();
    def.awake = !rb->sleepWanted_;
    def.enabled = rb->simulated_;
    // The way back from a Box2D body to its component. The static bodies made for lone colliders
    // leave this at zero, so code that reads it first rules those out.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    rb->worldGeneration_ = generation_;
    // Position, angle and stamp are recorded together as the state the world has seen. Without
    // them the next SyncBody would take the starting placement for a move by code and teleport the
    // body.
    rb->syncedPosition_ = position;
    rb->syncedAngle_ = angle;
    rb->syncedStamp_ = Transform::LatestChangeStamp();
    ApplyMass(rb);
    // The list watches the component without owning it, so an entry can outlive it; Sync removes
    // such entries.
    bodies_.push_back({rb, std::static_pointer_cast<Rigidbody2D>(rb->shared_from_this())});
    // A new version makes colliders search for their body again, and `changed_` makes the next
    // Sync visit them all, so those that waited for this body attach to it.
    ++bindingVersion_;
    changed_ = true;
}

void PhysicsWorld::DisableBody(Rigidbody2D* rb) {
    if (b2Body* body = BodyOf(rb)) {
        // Saved because Velocity and AngularVelocity answer from these fields while the body is
        // off.
        rb->velocity_ = ToUnits(body->GetLinearVelocity());
        rb->angularVelocity_ = body->GetAngularVelocity() * Mathf::Rad2Deg;
        // Must come before the body is switched off: Box2D then destroys its contacts, and with
        // them the list of neighbours to wake.
        WakeTouching(body);
        body->SetEnabled(false);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    b2Body* body = BodyOf(rb);
    // Cleared before the fixtures go, so BodyOf answers null and the ApplyMass call inside
    // DestroyFixtures leaves the dying body alone.
    rb->body_ = nullptr;
    if (!body) return;
    // Colliders on the body fall back to being static (or join a body further up) at the next sync.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        // An expired entry's raw pointer may not be touched, not even to compare its host.
        Collider2D* collider = colliders_[i].alive.expired() ? nullptr : colliders_[i].raw;
        if (!collider || collider->hostBody_ != body) continue;
        // Box2D frees a body's fixtures along with it, which would leave stale pointers in the
        // collider, so they are destroyed one by one first. The false flag makes ended contacts
        // real exits.
        DestroyFixtures(collider, false);
        collider->attached_.Reset();
        collider->shapeChanged_ = true;
    }
    world_->DestroyBody(body);
    std::erase_if(bodies_, [rb](const auto& e) { return e.alive.expired() || e.raw == rb; });
    ++bindingVersion_;
    changed_ = true;
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    b2Body* body = BodyOf(rb);
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from density; the component's mass is set instead, keeping the shape's
    // centre of mass and the distribution of its inertia.
    b2MassData data;
    // Box2D gives the inertia about the body's origin, not about the centre of mass.
    body->GetMassData(&data);
    const float mass = std::max(rb->mass_, 1e-4f);
    const float centreTerm = b2Dot(data.center, data.center);
    // Parallel axis rule: take off the mass times squared distance, scale what is left by the mass
    // ratio, then add the term back with the new mass. With mass 2, centre (1,0) and I = 2.5, the
    // inertia at the centre is 0.5; for mass 4 it becomes 1, and I = 1 + 4 = 5. Running it again
    // changes nothing, as the ratio is then 1.
    float inertiaAtCentre = data.I - data.mass * centreTerm;
    // Without fixtures there is no shape to take a distribution from, so the mass sits at the
    // origin with no inertia and torque does not turn the body.
    if (body->GetFixtureList() && data.mass > 0) inertiaAtCentre *= mass / data.mass;
    else { data.center.SetZero(); inertiaAtCentre = 0; }
    data.mass = mass;
    data.I = inertiaAtCentre + mass * b2Dot(data.center, data.center);
    body->SetMassData(&data);
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D* rb) {
    b2Body* body = BodyOf(rb);
    if (!body) return;
    // Box2D drops the body's contacts on a change of type, so touching pairs end here and may
    // enter again at the next step. It also recomputes the mass from density, hence the ApplyMass
    // after it.
    body->SetType(rb->bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                  : rb->bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                : b2_staticBody);
    ApplyMass(rb);
}

// ---- colliders ----

void PhysicsWorld::EnableCollider(Collider2D* collider) {
    // A collider from before a reset still holds pointers into the old world. They are forgotten,
    // not destroyed, because that world already freed what they pointed to.
    if (!collider->registered_ || collider->worldGeneration_ != generation_) {
        collider->registered_ = true;
        collider->worldGeneration_ = generation_;
        collider->fixtures_.clear();
        collider->hostBody_ = nullptr;
        collider->staticBody_ = nullptr;
        colliders_.push_back({collider, std::static_pointer_cast<Collider2D>(collider->shared_from_this())});
    }
    // Fixtures are not made here but at the next Sync, so several changes in a row cost one
    // rebuild.
    collider->shapeChanged_ = true;
    changed_ = true;
}

void PhysicsWorld::DisableCollider(Collider2D* collider) {
    // Fixtures of another generation went with their world, so there is nothing to take down.
    if (collider->worldGeneration_ != generation_) return;
    // Fixtures go before the static body that may carry them. The collider stays registered, so
    // enabling it again needs only the flag.
    DestroyFixtures(collider, false);
    DestroyStaticBody(collider);
    collider->attached_.Reset();
    collider->shapeChanged_ = true;
    changed_ = true;
}

void PhysicsWorld::RemoveCollider(Collider2D* collider) {
    DisableCollider(collider);
    collider->registered_ = false;
    std::erase_if(colliders_, [collider](const auto& e) { return e.alive.expired() || e.raw == collider; });
}

void PhysicsWorld::DestroyFixtures(Collider2D* collider, bool softEnd) {
    if (collider->worldGeneration_ != generation_ || collider->fixtures_.empty()) {
        collider->fixtures_.clear();
        return;
    }
    b2Body* host = collider->hostBody_;
    // Box2D calls EndContact from inside DestroyFixture, and EndContact reads this field to tell a
    // rebuild from a real end. It must be null again afterwards, or later exits of this collider
    // would be held back.
    rebuilding_ = softEnd ? collider : nullptr;
    for (b2Fixture* fixture : collider->fixtures_) {
        // Neighbours are woken while the fixture's contacts still exist.
        WakeTouching(fixture->GetBody(), fixture);
        fixture->GetBody()->DestroyFixture(fixture);
    }
    rebuilding_ = nullptr;
    collider->fixtures_.clear();
    // Destroying a fixture makes Box2D recompute the body's mass from density, so the component's
    // mass is set again. The static body is ruled out first because it has no component behind it.
    if (host && host != collider->staticBody_)
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(host->GetUserData().pointer)) ApplyMass(rb);
}

void PhysicsWorld::DestroyStaticBody(Collider2D* collider) {
    if (!collider->staticBody_) return;
    // In a newer world the old body is already gone, and only the pointers are dropped.
    if (collider->worldGeneration_ == generation_) world_->DestroyBody(collider->staticBody_);
    if (collider->hostBody_ == collider->staticBody_) collider->hostBody_ = nullptr;
    collider->staticBody_ = nullptr;
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    auto it = pairs_.find(KeyOf(a, b));
    // A pair can stay in the map without contacts while its collider is being rebuilt; it does not
    // count as touching then.
    return it != pairs_.end() && !it->second.contacts.empty();
}

void PhysicsWorld::BuildFixtures(Collider2D* collider, Rigidbody2D* rb) {
    Transform* t = collider->GetTransform();
    b2Body* host = BodyOf(rb);
    if (!host) {
        // Without a rigidbody the collider gets a static body of its own, kept across rebuilds.
        if (!collider->staticBody_) {
            Vector3 position = t->Position();
            float angle = t->EulerAngles().z;
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToMetres(Vector2(position.x, position.y));
            def.angle = angle * Mathf::Deg2Rad;
            collider->staticBody_ = world_->CreateBody(&def);
            collider->staticPosition_ = position;
            collider->staticAngle_ = angle;
        }
        host = collider->staticBody_;
    }
    collider->hostBody_ = host;

    // Shapes go into the host body's frame, in metres, with the object's scale applied.
    const Vector2 bodyPosition = ToUnits(host->GetPosition());
    // toBody undoes the body's placement: subtract its position, then turn by minus its angle.
    // With the body at (2,0) turned by 90 degrees, the world point (2,1) has dx = 0, dy = 1, c =
    // 0, s = 1 and becomes (1,0).
    const float c = std::cos(host->GetAngle()), s = std::sin(host->GetAngle());
    auto toBody = [&](Vector2 local) {
        Vector3 world = t->TransformPoint({local.x, local.y, 0});
        float dx = world.x - bodyPosition.x, dy = world.y - bodyPosition.y;
        return b2Vec2(c * dx + s * dy, -s * dx + c * dy);
    };
    const Vector3 scale = t->LossyScale();
    // A Box2D circle cannot become an ellipse, so the larger scale wins: scale (2,-3) multiplies
    // the radius by 3.
    const float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));

    std::vector<Collider2D::LocalShape> shapes;
    collider->CollectShapes(shapes);
    b2FixtureDef def;
    // The density only sets how mass is spread over the shapes; ApplyMass replaces the total.
    def.density = 1.0f;
    def.friction = collider->Friction();
    def.restitution = collider->Bounciness();
    def.isSensor = collider->IsTrigger();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(collider);
    // ShouldCollide compares this stored layer, not the object's own, so a later layer change
    // takes effect when SyncSurface stores it and refilters.
    collider->builtLayer_ = collider->GetGameObject()->Layer();
    bool rejected = false;
    for (const auto& shape : shapes) {
        switch (shape.kind) {
            case Collider2D::LocalShape::Kind::Circle: {
                if (shape.points.empty()) break;
                b2CircleShape circle;
                circle.m_p = toBody(shape.points[0]);
                circle.m_radius = shape.radius * radiusScale;
                // The break leaves the switch, not the loop, so one bad shape does not stop the
                // others from being built.
                if (!std::isfinite(circle.m_radius) || circle.m_radius < kMinRadiusMetres) { rejected = true; break; }
                def.shape = &circle;
                collider->fixtures_.push_back(host->CreateFixture(&def));
                break;
            }
            case Collider2D::LocalShape::Kind::Polygon: {
                std::vector<b2Vec2> points;
                for (Vector2 p : shape.points) points.push_back(toBody(p));
                points = Weld(points, true);
                // Checked after welding, since merging close points can leave fewer than three.
                // Box2D orders the points into a convex hull itself, so a ring that mirroring
                // turned clockwise needs no reversing here.
                if (points.size() < 3 || points.size() > b2_maxPolygonVertices ||
                    std::fabs(TwiceSignedArea(points)) * 0.5f < kMinAreaMetres) {
                    rejected = true;
                    break;
                }
                b2PolygonShape polygon;
                polygon.Set(points.data(), static_cast<int32>(points.size()));
                def.shape = &polygon;
                collider->fixtures_.push_back(host->CreateFixture(&def));
                break;
            }
            case Collider2D::LocalShape::Kind::Chain: {
                std::vector<b2Vec2> points;
                for (Vector2 p : shape.points) points.push_back(toBody(p));
                points = Weld(points, false);
                if (points.size() < 2) { rejected = true; break; }
                // Two-sided edges: a jar's walls stop pieces from whichever side they come.
                for (size_t i = 0; i + 1 < points.size(); ++i) {
                    // An open line of n points gives n - 1 edges: four points make three, and the
                    // ends are not joined.
                    b2EdgeShape edge;
                    edge.SetTwoSided(points[i], points[i + 1]);
                    def.shape = &edge;
                    collider->fixtures_.push_back(host->CreateFixture(&def));
                }
                break;
            }
        }
    }
    if (rejected) Warn(collider, "a shape too small or degenerate for the simulation was left out");

    // The built values are the record that SyncCollider and SyncSurface compare against to decide
    // between a rebuild, a small update and nothing.
    collider->builtScale_ = scale;
    collider->builtTrigger_ = collider->IsTrigger();
    collider->builtFriction_ = def.friction;
    collider->builtBounciness_ = def.restitution;
    collider->shapeChanged_ = false;
    if (rb && host != collider->staticBody_) {
        Transform* bt = rb->GetTransform();
        Vector3 p = t->Position();
        // Kept to notice when a child collider moves against its body, which needs new fixtures
        // because their shape is fixed in the body's frame.
        collider->builtRelativePosition_ = {p.x - bodyPosition.x, p.y - bodyPosition.y};
        collider->builtRelativeAngle_ = t->EulerAngles().z - bt->EulerAngles().z;
        // Creating fixtures made Box2D recompute the mass from density, so this has to run after
        // the last one.
        ApplyMass(rb);
    }
}

void PhysicsWorld::SyncSurface(Collider2D* collider) {
    // Friction and bounciness are changed on the existing fixtures, so the contacts go on without
    // a rebuild.
    if (collider->Friction() != collider->builtFriction_ || collider->Bounciness() != collider->builtBounciness_) {
        collider->builtFriction_ = collider->Friction();
        collider->builtBounciness_ = collider->Bounciness();
        for (b2Fixture* f : collider->fixtures_) {
            f->SetFriction(collider->builtFriction_);
            f->SetRestitution(collider->builtBounciness_);
        }
    }
    if (int layer = collider->GetGameObject()->Layer(); layer != collider->builtLayer_) {
        collider->builtLayer_ = layer;
        // Box2D then asks ShouldCollide again about the contacts of these fixtures, using the
        // layer stored just above.
        for (b2Fixture* f : collider->fixtures_) f->Refilter();
        if (collider->hostBody_) {
            WakeTouching(collider->hostBody_);
            if (collider->hostBody_->GetType() != b2_staticBody) collider->hostBody_->SetAwake(true);
        }
    }
}

// Brings one collider up to date by the cheapest means: nothing, a surface update, a move of its
// static body, or a rebuild. False means only that it waits for its body and must be visited
// again.
bool PhysicsWorld::SyncCollider(Collider2D* collider) {
    // Taken before anything is read, so a transform written after this point has a higher stamp
    // and is noticed next time.
    collider->syncedStamp_ = Transform::LatestChangeStamp();
    if (!collider->IsActiveAndEnabled()) {
        if (!collider->fixtures_.empty()) DisableCollider(collider);
        return true;
    }
    Transform* t = collider->GetTransform();
    // A collider left without fixtures, say because its shapes were rejected, is tried again at
    // each visit.
    bool rebuild = collider->shapeChanged_ || collider->fixtures_.empty();
    bool hard = false;
    // The search up the parents is repeated only if a body was added or removed somewhere, or
    // fixtures are to be rebuilt anyway.
    if (collider->bindingVersion_ != bindingVersion_ || rebuild) {
        collider->bindingVersion_ = bindingVersion_;
        Rigidbody2D* found = collider->GetGameObject()->GetComponentInParent<Rigidbody2D>();
        if (found != collider->attached_.Get()) {
            collider->attached_ = Ref<Rigidbody2D>(found);
            rebuild = true;
            hard = true;  // a new body: contacts start afresh
        }
    }
    Rigidbody2D* rb = collider->attached_.Get();
    if (rb && !BodyOf(rb)) {
        // The body is not made yet (its component waits for its set-up): wait with it.
        if (!collider->fixtures_.empty()) DestroyFixtures(collider, false);
        DestroyStaticBody(collider);
        // The flag makes the next visit rebuild, and false keeps `changed_` set in Sync so that
        // there is a next visit.
        collider->shapeChanged_ = true;
        return false;
    }
    // A pair records whether it is a trigger once, when it is made. Its contacts must therefore
    // truly end here, so that the new pair sends the right kind of message.
    if (collider->IsTrigger() != collider->builtTrigger_) { rebuild = true; hard = true; }
    const Vector3 scale = t->LossyScale();
    if (ScaleChanged(scale, collider->builtScale_)) rebuild = true;
    // A collider on the body's own object shares its transform and cannot drift from it; only
    // those on other objects are compared.
    if (rb && rb->GetGameObject() != collider->GetGameObject() && !rebuild) {
        Vector3 p = t->Position();
        Vector2 bodyPosition = ToUnits(BodyOf(rb)->GetPosition());
        Vector2 relative{p.x - bodyPosition.x, p.y - bodyPosition.y};
        float angle = t->EulerAngles().z - rb->GetTransform()->EulerAngles().z;
        if ((relative - collider->builtRelativePosition_).Magnitude() > kPositionEpsilon ||
            AngleDifference(angle, collider->builtRelativeAngle_) > kAngleEpsilon)
            rebuild = true;
    }

    if (rebuild) {
        // A soft rebuild, after a change of shape or scale, lets touching pairs linger, so
        // receivers do not get an exit and an enter for a contact that goes on.
        DestroyFixtures(collider, !hard);
        // A collider that now belongs to a body no longer needs its own static one. Its fixtures
        // are gone by now, so nothing still points into it.
        if (rb) DestroyStaticBody(collider);
        BuildFixtures(collider, rb);
        return true;
    }

    SyncSurface(collider);
    if (!rb && collider->staticBody_) {
        Vector3 position = t->Position();
        float angle = t->EulerAngles().z;
        if (Moved(position, collider->staticPosition_) || AngleDifference(angle, collider->staticAngle_) > kAngleEpsilon) {
            collider->staticBody_->SetTransform(ToMetres(Vector2(position.x, position.y)), angle * Mathf::Deg2Rad);
            // The old contacts stay listed until the next step, so what rested on the collider can
            // still be found and woken after the move.
            WakeTouching(collider->staticBody_);
            collider->staticPosition_ = position;
            collider->staticAngle_ = angle;
        }
    }
    return true;
}

// ---- stepping ----

void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
    b2Body* body = BodyOf(rb);
    // A disabled body leaves its stamp as it was, so a move made meanwhile is caught once it is
    // enabled again.
    if (!body || !body->IsEnabled()) return;
    Transform* t = rb->GetTransform();
    if (t->ChangeStamp() <= rb->syncedStamp_) return;  // nothing written to it since the world looked
    rb->syncedStamp_ = Transform::LatestChangeStamp();
    Vector3 position = t->Position();
    float angle = t->EulerAngles().z;
    if (Moved(position, rb->syncedPosition_) || AngleDifference(angle, rb->syncedAngle_) > kAngleEpsilon) {
        // Moved by code: the body jumps there.
        WakeTouching(body);
        // Only the placement changes; the velocity is kept through the jump.
        body->SetTransform(ToMetres(Vector2(position.x, position.y)), angle * Mathf::Deg2Rad);
        body->SetAwake(true);
        rb->syncedAngle_ = angle;
    }
    // Stored even if the body stays put: FinishStep writes z back from here, so a depth change
    // made by code would be undone without it.
    rb->syncedPosition_ = position;
}

void PhysicsWorld::Sync() {
    // Entries of destroyed components go first, so the loops below meet fewer dead ones.
    std::erase_if(bodies_, [](const auto& e) { return e.alive.expired(); });
    std::erase_if(colliders_, [](const auto& e) { return e.alive.expired(); });
    // One global stamp answers whether any transform changed since the last look; if none did,
    // bodies are skipped altogether.
    const bool moved = Transform::LatestChangeStamp() != syncedTransforms_;
    // Bodies first: colliders on them are placed in their frame.
    if (moved)
        for (size_t i = 0; i < bodies_.size(); ++i)
            if (Rigidbody2D* rb = bodies_[i].Get()) SyncBody(rb);
    // Copied and cleared before the loop, so a flag raised while colliders are handled, by one
    // that waits for its body or is taken down, stays set for the next Sync.
    const bool changed = changed_;
    changed_ = false;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* collider = colliders_[i].Get();
        if (!collider) continue;
        if (changed || (moved && collider->GetTransform()->ChangeStamp() > collider->syncedStamp_)) {
            if (!SyncCollider(collider)) changed_ = true;  // waits for its body: look again next time
        } else {
            // Friction, bounciness and layer do not show in the transform stamps, so they are
            // compared on every Sync.
            SyncSurface(collider);
        }
    }
    syncedTransforms_ = Transform::LatestChangeStamp();
}

void PhysicsWorld::PrepareStep(Rigidbody2D* rb, float seconds) {
    b2Body* body = BodyOf(rb);
    if (!body || !body->IsEnabled()) return;
    if (rb->moveTarget_) {
        // The velocity is borrowed to carry the body to its target, so contacts on the way are
        // pushed; FinishStep gives it back.
        rb->savedVelocityMetres_ = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
        b2Vec2 delta = ToMetres(*rb->moveTarget_) - body->GetPosition();
        // Speed that covers the gap in just this step: 0.1 m in 0.02 s is 5 m/s.
        body->SetLinearVelocity((1.0f / seconds) * delta);
        body->SetAwake(true);
    }
    if (rb->rotateTarget_) {
        rb->savedAngularRadians_ = body->GetAngularVelocity();
        // Angles are not wrapped here: a body at 350 degrees with target 10 turns back by 340.
        body->SetAngularVelocity((*rb->rotateTarget_ * Mathf::Deg2Rad - body->GetAngle()) / seconds);
        body->SetAwake(true);
    }
    const bool freezeX = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
    const bool freezeY = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (freezeX || freezeY) {
        rb->frozenAt_ = ToUnits(body->GetPosition());
        b2Vec2 v = body->GetLinearVelocity();
        // Runs after the move target has set its speed, so a frozen axis wins over MovePosition.
        body->SetLinearVelocity({freezeX ? 0.0f : v.x, freezeY ? 0.0f : v.y});
    }
}

void PhysicsWorld::FinishStep(Rigidbody2D* rb, std::optional<Transform::ParentSpace>& space) {
    b2Body* body = BodyOf(rb);
    if (!body || !body->IsEnabled()) return;
    if (rb->moveTarget_) {
        // Gravity, drag or an obstacle may have kept the body from its target, so it is placed
        // there exactly before its earlier velocity returns.
        body->SetTransform(ToMetres(*rb->moveTarget_), body->GetAngle());
        body->SetLinearVelocity({rb->savedVelocityMetres_.x, rb->savedVelocityMetres_.y});
        rb->moveTarget_.reset();
    }
    if (rb->rotateTarget_) {
        body->SetTransform(body->GetPosition(), *rb->rotateTarget_ * Mathf::Deg2Rad);
        body->SetAngularVelocity(rb->savedAngularRadians_);
        rb->rotateTarget_.reset();
    }
    const bool freezeX = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
    const bool freezeY = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (freezeX || freezeY) {
        // Zero speed before the step is not enough, because contacts can still push the body along
        // a frozen axis. That coordinate is put back and any speed gained on it is removed.
        Vector2 p = ToUnits(body->GetPosition());
        if (freezeX) p.x = rb->frozenAt_.x;
        if (freezeY) p.y = rb->frozenAt_.y;
        body->SetTransform(ToMetres(p), body->GetAngle());
        b2Vec2 v = body->GetLinearVelocity();
        body->SetLinearVelocity({freezeX ? 0.0f : v.x, freezeY ? 0.0f : v.y});
    }
    if (body->GetType() == b2_staticBody) return;
    // A body that did not move since the world last wrote it (a sleeping one) is left alone.
    const b2Vec2 now = body->GetPosition();
    // Exact comparison is meant: an untouched body keeps the very same values. writtenPosition_
    // starts with a NaN, which equals nothing, so the first pass goes on. Metres are compared with
    // units directly, which holds only while one unit is one metre.
    if (now.x == rb->writtenPosition_.x && now.y == rb->writtenPosition_.y && body->GetAngle() == rb->writtenRadians_)
        return;
    rb->writtenPosition_ = ToUnits(now);
    rb->writtenRadians_ = body->GetAngle();

    Vector2 position = ToUnits(body->GetPosition());
    float angle = body->GetAngle() * Mathf::Rad2Deg;
    Vector3 synced = rb->syncedPosition_;
    // These limits are much finer than those for moves made by code, so slow motion still reaches
    // the transform.
    const bool moved = std::fabs(position.x - synced.x) > 1e-7f || std::fabs(position.y - synced.y) > 1e-7f;
    const bool turned = AngleDifference(angle, rb->syncedAngle_) > 1e-5f;
    if (!moved && !turned) return;
    Transform* t = rb->GetTransform();
    // The bodies of a pile share their parent: its placement is read once for all of them.
    if (!space || !space->Matches(t->Parent())) space.emplace(t->Parent());
    // The simulation has no depth, so z comes from what the last sync read.
    Vector3 next{position.x, position.y, synced.z};
    if (moved) t->SetPositionIn(*space, next);
    if (turned) t->SetRotationIn(*space, Quaternion::AngleAxis(angle, Vector3::forward()));
    rb->syncedPosition_ = next;
    rb->syncedAngle_ = angle;
    // Taken after both writes, so the next SyncBody does not mistake them for a move by code and
    // wake or teleport the body.
    rb->syncedStamp_ = Transform::LatestChangeStamp();
}

void PhysicsWorld::Step(float seconds) {
    // Refuses NaN too. PrepareStep divides by this value, so it must be above zero.
    if (!(seconds > 0)) return;
    Sync();
    // Has to come before Box2D runs, as BeginContact and EndContact decide from the listening
    // flags whether to queue an event.
    RefreshListening();
    stepSeconds_ = seconds;
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (Rigidbody2D* rb = bodies_[i].Get()) PrepareStep(rb, seconds);
    // Contact callbacks arrive during this call, while Box2D's world is locked against new or
    // destroyed bodies. That is why they only queue events and leave delivery to DispatchContacts.
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    std::optional<Transform::ParentSpace> space;
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (Rigidbody2D* rb = bodies_[i].Get()) FinishStep(rb, space);
    // The world's own writes need no looking at: bodies and their colliders moved together.
    syncedTransforms_ = Transform::LatestChangeStamp();
}

// ---- contacts ----

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider2D* a, const Collider2D* b) {
    auto x = a->GetInstanceID(), y = b->GetInstanceID();
    // Lower ID first, so both orders find the same pair: 7 with 3 and 3 with 7 give {3, 7}.
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    // A fixture without a collider behind it meets everything.
    if (!ca || !cb) return true;
    return !LayersIgnored(ca->builtLayer_, cb->builtLayer_);
}

PhysicsWorld::ContactEvent PhysicsWorld::MakeEvent(EventKind kind, const Pair& pair, b2Contact* contact) const {
    ContactEvent event{kind, pair.trigger, pair.a, pair.b, {}, {}, {}};
    const Collider2D* a = pair.a.Get();
    // Velocities are read now, because by the time the message goes out the solver may have
    // changed them.
    auto velocityOf = [](const Collider2D* c) {
        return c && c->hostBody_ ? ToUnits(c->hostBody_->GetLinearVelocity()) : Vector2{};
    };
    event.velocityA = velocityOf(a);
    event.velocityB = velocityOf(pair.b.Get());
    // Triggers and exits carry velocities but no contact points.
    if (pair.trigger || kind == EventKind::Exit) return event;
    std::vector<b2Contact*> contacts;
    // An enter describes just the contact that began; a stay passes null and gathers the points of
    // every contact of the pair.
    if (contact) contacts.push_back(contact);
    else contacts = pair.contacts;
    for (b2Contact* c : contacts) {
        if (!c->IsTouching()) continue;
        b2WorldManifold manifold;
        c->GetWorldManifold(&manifold);
        // Box2D's normal points from fixture A to fixture B; the message's points toward `a`.
        const bool aIsFixtureA = ColliderOf(c->GetFixtureA()) == a;
        Vector2 normal{manifold.normal.x, manifold.normal.y};
        // If `a` is fixture A, the normal points away from it and is flipped. For a piece lying on
        // the ground, the piece's normal then points up whichever fixture Box2D put first.
        if (aIsFixtureA) normal = -normal;
        for (int i = 0; i < c->GetManifold()->pointCount; ++i)
            event.pointsForA.push_back({ToUnits(manifold.points[i]), normal, manifold.separations[i]});
    }
    return event;
}

// ---- receivers ----

const std::vector<Collider2D::Receiver>& PhysicsWorld::ReceiversOf(Collider2D* collider, const Rigidbody2D* body) {
    const GameObject* object = collider->GetGameObject();
    // Null when the body sits on the collider's own object, so its components are not listed, and
    // called, twice.
    const GameObject* bodyObject = body && body->GetGameObject() != object ? body->GetGameObject() : nullptr;
    const std::uint64_t bodyStamp = bodyObject ? bodyObject->ComponentsStamp() : 0;
    // The cached list holds as long as the components of both objects and the choice of body
    // object are unchanged; otherwise it is rebuilt with dynamic_cast over the components.
    if (collider->receiversStamp_ == object->ComponentsStamp() && collider->receiversBodyObject_ == bodyObject &&
        collider->receiversBodyStamp_ == bodyStamp)
        return collider->receivers_;
    collider->receiversStamp_ = object->ComponentsStamp();
    collider->receiversBodyObject_ = bodyObject;
    collider->receiversBodyStamp_ = bodyStamp;
    collider->receivers_.clear();
    // Every component of the collider's object, then of its body's object when that is another.
    auto collect = [collider](const GameObject* o) {
        for (const auto& component : o->Components())
            if (auto* receiver = dynamic_cast<ContactReceiver*>(component.get()))
                collider->receivers_.push_back({component, receiver});
    };
    collect(object);
    if (bodyObject) collect(bodyObject);
    return collider->receivers_;
}

bool PhysicsWorld::Listens(Collider2D* collider) {
    b2Body* host = collider->hostBody_;
    // A collider's own static body has no component behind it, so only the collider's object is
    // asked then.
    const auto* body = host && host != collider->staticBody_
                           ? reinterpret_cast<const Rigidbody2D*>(host->GetUserData().pointer)
                           : nullptr;
    return !ReceiversOf(collider, body).empty();
}

void PhysicsWorld::SetListening(Pair& pair, bool listening) {
    if (pair.listening == listening) return;
    pair.listening = listening;
    // listening_ is kept sorted by pair key, so a binary search finds the place and stay messages
    // go out in a steady order.
    auto at = std::lower_bound(listening_.begin(), listening_.end(), pair.key,
                               [](const Pair* p, const PairKey& key) { return p->key < key; });
    if (listening) listening_.insert(at, &pair);
    else if (at != listening_.end() && *at == &pair) listening_.erase(at);
}

void PhysicsWorld::ErasePair(std::map<PairKey, Pair>::iterator it) {
    // listening_ holds a pointer into the map entry, so the pair must leave that list before the
    // entry is freed. Pointers to the other pairs stay valid, as a std::map does not move its
    // entries.
    SetListening(it->second, false);
    pairs_.erase(it);
}

void PhysicsWorld::RefreshListening() {
    const std::uint64_t components = GameObject::LatestComponentsStamp();
    // Who listens depends on the components of the objects and on which body a collider belongs
    // to. Each has its own counter, so equal counters mean the flags still hold.
    if (components == listeningComponents_ && bindingVersion_ == listeningBindings_) return;
    listeningComponents_ = components;
    listeningBindings_ = bindingVersion_;
    listening_.clear();
    // The map is walked in key order, so appending keeps listening_ sorted as SetListening needs
    // it.
    for (auto& [key, pair] : pairs_) {
        Collider2D* a = pair.a.Get();
        Collider2D* b = pair.b.Get();
        // A pair with a destroyed side is not listened to, as no message could name both parties.
        pair.listening = a && b && (Listens(a) || Listens(b));
        if (pair.listening) listening_.push_back(&pair);
    }
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    auto key = KeyOf(ca, cb);
    // Two colliders made of several fixtures have several Box2D contacts but share one pair, so
    // receivers hear of one touch.
    auto [it, added] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    if (added) {
        // `a` is the collider with the lower ID, as in the key, whichever fixture Box2D reports
        // first.
        const bool aFirst = ca->GetInstanceID() < cb->GetInstanceID();
        pair.key = key;
        pair.a = Ref<Collider2D>(aFirst ? ca : cb);
        pair.b = Ref<Collider2D>(aFirst ? cb : ca);
        pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        SetListening(pair, Listens(ca) || Listens(cb));
    }
    const bool wasTouching = !pair.contacts.empty();
    // Stored whether anybody listens or not: EndContact needs the full list to tell when the last
    // contact is gone, and a listener may be added while the pair touches.
    pair.contacts.push_back(contact);
    if (wasTouching) return;
    if (pair.lingering) {
        pair.lingering = false;  // a rebuilt collider touches again: the contact goes on
        return;
    }
    // Nobody listens on either side: no message is made.
    if (!pair.listening) return;
    // Marks the dispatch that will send the enter, so DispatchContacts does not send a stay for
    // the pair in the same round.
    pair.enteredAt = dispatches_;
    events_.push_back(MakeEvent(EventKind::Enter, pair, contact));
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    auto it = pairs_.find(KeyOf(ca, cb));
    if (it == pairs_.end()) return;
    Pair& pair = it->second;
    std::erase(pair.contacts, contact);
    // Other pieces still touch. A square of two triangles that lifts one off the floor has not
    // left it.
    if (!pair.contacts.empty()) return;
    if (rebuilding_ && (ca == rebuilding_ || cb == rebuilding_)) {
        pair.lingering = true;  // decided after the next step: touching again, or an exit
        lingering_.push_back(it->first);
        return;
    }
    // The event is made before the pair is erased, since it copies both colliders from it.
    if (pair.listening) events_.push_back(MakeEvent(EventKind::Exit, pair, nullptr));
    ErasePair(it);
}

void PhysicsWorld::DispatchContacts() {
    // Components may have come or gone since the step, so the flags are checked once more.
    RefreshListening();
    // Pairs whose collider was rebuilt and that did not touch again have ended; in key order.
    std::sort(lingering_.begin(), lingering_.end());
    // A collider rebuilt more than once since the last dispatch can have put the same pair in the
    // list each time.
    lingering_.erase(std::unique(lingering_.begin(), lingering_.end()), lingering_.end());
    for (const PairKey& key : lingering_) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        // A pair that found a new contact in the step has one here and goes on without a message.
        if (it->second.lingering && it->second.contacts.empty()) {
            if (it->second.listening) events_.push_back(MakeEvent(EventKind::Exit, it->second, nullptr));
            ErasePair(it);
        } else {
            it->second.lingering = false;
        }
    }
    lingering_.clear();
    // Taken out before delivery: a receiver that destroys a collider queues new exits, which then
    // wait for the next dispatch and do not disturb the loop over these.
    std::vector<ContactEvent> events = std::move(events_);
    events_.clear();
    // Only pairs that somebody listens to are walked; resting bodies that sleep do not report staying.
    for (const Pair* pair : listening_) {
        if (pair->contacts.empty() || pair->enteredAt == dispatches_) continue;
        const Collider2D* a = pair->a.Get();
        const Collider2D* b = pair->b.Get();
        if (!a || !b) continue;
        // One awake side is enough, so a sleeping body pushed by a moving one still reports
        // staying.
        const bool awake = (a->hostBody_ && a->hostBody_->IsAwake()) || (b->hostBody_ && b->hostBody_->IsAwake());
        if (!awake) continue;
        events.push_back(MakeEvent(EventKind::Stay, *pair, nullptr));
    }
    // Counted up before delivery, so a contact that begins because of a receiver belongs to the
    // next round.
    ++dispatches_;
    for (const auto& e : events) Deliver(e);
}

void PhysicsWorld::Deliver(const ContactEvent& event) {
    for (int side = 0; side < 2; ++side) {
        // Checked for each side anew, since the receivers of the first side may have destroyed
        // either collider.
        if (!event.a || !event.b) return;
        const bool isA = side == 0;
        Collider2D* self = isA ? event.a.Get() : event.b.Get();
        Ref<Collider2D> selfRef = isA ? event.a : event.b;
        Ref<Collider2D> otherRef = isA ? event.b : event.a;
        // A copy: a receiver may add or remove components while the message goes round.
        const std::vector<Collider2D::Receiver> targets = ReceiversOf(self, self->AttachedRigidbody());
        if (targets.empty()) continue;
        std::vector<ContactPoint2D> points = event.pointsForA;
        // pointsForA holds the normals as seen by `a`; for `b` they point the other way.
        if (!isA)
            for (auto& p : points) p.normal = -p.normal;
        // Own velocity minus the other's: with A at 3 and B at 1 along x, A is told 2 and B is
        // told -2.
        const Vector2 relative = isA ? event.velocityA - event.velocityB : event.velocityB - event.velocityA;
        Collision2D collision(otherRef, selfRef, std::move(points), relative);
        for (const auto& target : targets) {
            if (!event.a || !event.b) return;  // a receiver destroyed one of the parties
            // The lock keeps the component in memory while its method runs, even if that method
            // drops the last other owner.
            auto component = target.component.lock();
            if (!component || component->IsDestroyed()) continue;
            ContactReceiver* receiver = target.receiver;
            Collider2D* other = otherRef.Get();
            Component* owner = component.get();
            // Whether this is a trigger was settled when the pair was made, so a collider switched
            // while messages go round still gets the kind that belongs to this contact.
            if (event.trigger) {
                switch (event.kind) {
                    case EventKind::Enter: SafeCall(owner, "OnTriggerEnter2D", [&] { receiver->OnTriggerEnter2D(other); }); break;
                    case EventKind::Stay: SafeCall(owner, "OnTriggerStay2D", [&] { receiver->OnTriggerStay2D(other); }); break;
                    case EventKind::Exit: SafeCall(owner, "OnTriggerExit2D", [&] { receiver->OnTriggerExit2D(other); }); break;
                }
            } else {
                switch (event.kind) {
                    case EventKind::Enter: SafeCall(owner, "OnCollisionEnter2D", [&] { receiver->OnCollisionEnter2D(collision); }); break;
                    case EventKind::Stay: SafeCall(owner, "OnCollisionStay2D", [&] { receiver->OnCollisionStay2D(collision); }); break;
                    case EventKind::Exit: SafeCall(owner, "OnCollisionExit2D", [&] { receiver->OnCollisionExit2D(collision); }); break;
                }
            }
        }
    }
}

} // namespace engine::detail
