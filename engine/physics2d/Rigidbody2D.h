#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <limits>
#include <optional>

class b2Body;

namespace engine {
namespace detail { class PhysicsWorld; }

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// Which motion a body keeps still. Combine with |.
enum class RigidbodyConstraints2D : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

// A 2D physics body on its object: the colliders of the object and of its children move with it.
// Every value is in world units, which are metres; angles in degrees; mass in kilograms (1 unless
// set). A transform moved by code teleports the body at the next
// step. The body exists while the object is active; disabling the component stops its simulation
// like `simulated` = false, and both keep its velocity for later.
class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D() = default;
    // The body's settings; the copy makes its own body and starts at rest.
    Rigidbody2D(const Rigidbody2D& other)
        : Behaviour(other), bodyType_(other.bodyType_), mass_(other.mass_), gravityScale_(other.gravityScale_),
          drag_(other.drag_), angularDrag_(other.angularDrag_), simulated_(other.simulated_),
          constraints_(other.constraints_) {}
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<Rigidbody2D>(*this); }
    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    float Mass() const { return mass_; }
    void SetMass(float kilograms);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 unitsPerSecond);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // The body's placement in the simulation (world units, degrees).
    Vector2 Position() const;
    float Rotation() const;

    // Force in newtons (kilogram-metres per second squared), impulse in kilogram-metres per second.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Torque in newton-metres (or its impulse), about the centre of mass.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Moves the body there during the next physics step, pushing what it meets on the way, and
    // leaves its velocity as it was.
    void MovePosition(Vector2 worldPosition);
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    RigidbodyConstraints2D Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool FreezeRotation() const { return HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool freeze);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void DestroyNow() override;

private:
    friend class detail::PhysicsWorld;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1, gravityScale_ = 1, drag_ = 0, angularDrag_ = 0.05f;
    bool simulated_ = true;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    // Kept while there is no body, applied when it is made.
    Vector2 velocity_;
    float angularVelocity_ = 0;
    bool sleepWanted_ = false;

    // Simulation state, owned by the physics world.
    b2Body* body_ = nullptr;
    std::uint64_t worldGeneration_ = 0;
    Vector3 syncedPosition_;       // the transform as the world last wrote or read it
    float syncedAngle_ = 0;
    std::uint64_t syncedStamp_ = 0;  // the transforms' change stamp at that moment
    // The body's placement as the world last wrote it to the transform, in the body's own terms.
    Vector2 writtenPosition_{std::numeric_limits<float>::quiet_NaN(), 0.0f};
    float writtenRadians_ = 0;
    std::optional<Vector2> moveTarget_;
    std::optional<float> rotateTarget_;
    // Saved for the step: velocities to restore after a MovePosition / MoveRotation, frozen coordinates.
    Vector2 savedVelocityMetres_;
    float savedAngularRadians_ = 0;
    Vector2 frozenAt_;
};

} // namespace engine
