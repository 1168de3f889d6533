/*
 * Holds a body's settings and passes them on to the Box2D body that PhysicsWorld makes for it.
 * Setters store a value first and then apply it if a body exists, so one made later starts from
 * the stored values. Velocity, position and sleep are read from the live body where there is one,
 * else from the stored values or the transform. Move targets are only noted down and carried out
 * in the next step.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/detail/PhysicsWorld.h"

#include <algorithm>

namespace engine {
using detail::PhysicsWorld;

namespace {
b2Body* BodyOf(const Rigidbody2D* rb) { return PhysicsWorld::Get().BodyOf(rb); }
}  // namespace

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().EnableBody(this); }
void Rigidbody2D::OnDisable() { PhysicsWorld::Get().DisableBody(this); }

void Rigidbody2D::DestroyNow() {
    if (Object::IsDestroyed()) return;
    auto keepAlive = shared_from_this();
    // The body goes first, while this component is still whole; keepAlive holds the object until
    // both steps are done, even if its last owner lets go.
    PhysicsWorld::Get().RemoveBody(this);
    Behaviour::DestroyNow();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    PhysicsWorld::Get().BodyTypeChanged(this);
}

void Rigidbody2D::SetMass(float kilograms) {
    // Refuses zero, negative and NaN alike.
    if (!(kilograms > 0)) return;
    mass_ = std::max(kilograms, 1e-4f);
    PhysicsWorld::Get().ApplyMass(this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* body = BodyOf(this)) body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    if (b2Body* body = BodyOf(this)) body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (b2Body* body = BodyOf(this)) body->SetAngularDamping(angularDrag_);
}

Vector2 Rigidbody2D::Velocity() const {
    // While the body is disabled velocity_ is the answer: DisableBody saved the speed there and
    // SetVelocity updates it.
    if (b2Body* body = BodyOf(this); body && body->IsEnabled()) return PhysicsWorld::ToUnits(body->GetLinearVelocity());
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 unitsPerSecond) {
    velocity_ = unitsPerSecond;
    if (b2Body* body = BodyOf(this)) {
        body->SetLinearVelocity(PhysicsWorld::ToMetres(unitsPerSecond));
        if (unitsPerSecond.SqrMagnitude() > 0) body->SetAwake(true);
    }
}

float Rigidbody2D::AngularVelocity() const {
    if (b2Body* body = BodyOf(this); body && body->IsEnabled()) return body->GetAngularVelocity() * Mathf::Rad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* body = BodyOf(this)) {
        body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
        if (degreesPerSecond != 0) body->SetAwake(true);
    }
}

Vector2 Rigidbody2D::Position() const {
    // Read from the body, so a transform just moved by code shows here only after the next sync.
    if (b2Body* body = BodyOf(this)) return PhysicsWorld::ToUnits(body->GetPosition());
    Vector3 p = GetTransform()->Position();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    if (b2Body* body = BodyOf(this)) return body->GetAngle() * Mathf::Rad2Deg;
    return GetTransform()->EulerAngles().z;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* body = BodyOf(this);
    // Forces on a missing or non-dynamic body are dropped, not kept for later.
    if (!body || bodyType_ != RigidbodyType2D::Dynamic) return;
    b2Vec2 f = PhysicsWorld::ToMetres(force);
    // An impulse changes the speed at once, a force over the coming step: on 2 kg, impulse 4 adds
    // 2 m/s, while force 4 over 0.02 s adds 0.04. The flag wakes the body.
    if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulseToCenter(f, true);
    else body->ApplyForceToCenter(f, true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    b2Body* body = BodyOf(this);
    if (!body || bodyType_ != RigidbodyType2D::Dynamic) return;
    b2Vec2 f = PhysicsWorld::ToMetres(force);
    b2Vec2 p = PhysicsWorld::ToMetres(worldPoint);
    if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulse(f, p, true);
    else body->ApplyForce(f, p, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = BodyOf(this);
    if (!body || bodyType_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) body->ApplyAngularImpulse(torque, true);
    else body->ApplyTorque(torque, true);
}

// A second call before the step replaces the first; FinishStep clears the target.
void Rigidbody2D::MovePosition(Vector2 worldPosition) { moveTarget_ = worldPosition; }
void Rigidbody2D::MoveRotation(float degrees) { rotateTarget_ = degrees; }

void Rigidbody2D::Sleep() {
    sleepWanted_ = true;
    if (b2Body* body = BodyOf(this)) body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    sleepWanted_ = false;
    if (b2Body* body = BodyOf(this)) body->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    if (b2Body* body = BodyOf(this)) return !body->IsAwake();
    return sleepWanted_;
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    // An inactive component keeps only the flag, which EnableBody reads when the component is
    // enabled.
    if (!IsActiveAndEnabled()) return;
    if (simulated) PhysicsWorld::Get().EnableBody(this);
    else PhysicsWorld::Get().DisableBody(this);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    // Box2D recomputes mass from density when fixed rotation changes, so ApplyMass must follow.
    // Position freezes need no call here: the step reads them from constraints_.
    if (b2Body* body = BodyOf(this)) body->SetFixedRotation(FreezeRotation());
    PhysicsWorld::Get().ApplyMass(this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    // FreezeAll is 7; unfreezing rotation clears bit 4 and leaves 3, which is FreezePosition.
    unsigned bits = static_cast<unsigned>(constraints_) & ~static_cast<unsigned>(RigidbodyConstraints2D::FreezeRotation);
    if (freeze) bits |= static_cast<unsigned>(RigidbodyConstraints2D::FreezeRotation);
    SetConstraints(static_cast<RigidbodyConstraints2D>(bits));
}

} // namespace engine
