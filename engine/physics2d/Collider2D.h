#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {
namespace detail { class PhysicsWorld; }

class ContactReceiver;
class Rigidbody2D;

// Base of the 2D colliders. A collider joins the Rigidbody2D on its object or the nearest parent;
// without one it is static and follows its transform. Shapes are given in the object's local units
// (its scale applies) and include the offset. Friction and bounciness come from the shared material,
// or the defaults 0.4 and 0 without one. Disabling the collider, or its object, takes it out of the
// world at once; its contacts then end.
class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    // The shape's settings; the copy makes its own fixtures and finds its own body.
    Collider2D(const Collider2D& other)
        : Behaviour(other), offset_(other.offset_), isTrigger_(other.isTrigger_), material_(other.material_) {}
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    float Friction() const { return material_ ? material_->friction : 0.4f; }
    float Bounciness() const { return material_ ? material_->bounciness : 0.0f; }

    // The body this collider is part of, or null while it is static.
    Rigidbody2D* AttachedRigidbody() const;
    // Whether a world point lies inside the collider's area, read from the transform as it is now.
    // Edges have no area.
    bool OverlapPoint(Vector2 worldPoint) const;
    // Whether the world currently has a touching contact between the two colliders.
    bool IsTouching(const Collider2D* other) const;

    void OnEnable() override;
    void OnDisable() override;

    // One convex piece of a collider in its object's local units: a circle, a convex polygon, or an
    // open chain of edges.
    struct LocalShape {
        enum class Kind { Circle, Polygon, Chain } kind = Kind::Circle;
        std::vector<Vector2> points;  // circle: its centre
        float radius = 0;
    };

protected:
    // The collider's shapes in local units, offset included. Called whenever the world rebuilds it.
    virtual void CollectShapes(std::vector<LocalShape>& out) const = 0;
    // Point in local units, offset included; true when inside the collider's area.
    virtual bool ContainsLocalPoint(Vector2 local) const = 0;
    // Call after any change to the shape; the world rebuilds it before the next step or query.
    void MarkShapeChanged();
    void DestroyNow() override;

private:
    friend class detail::PhysicsWorld;

    Vector2 offset_;
    bool isTrigger_ = false;
    std::shared_ptr<PhysicsMaterial2D> material_;

    // Simulation state, owned by the physics world.
    bool registered_ = false;
    bool shapeChanged_ = true;
    std::vector<b2Fixture*> fixtures_;
    b2Body* hostBody_ = nullptr;     // the body the fixtures are on (the attached body's or staticBody_)
    b2Body* staticBody_ = nullptr;   // owned when the collider has no Rigidbody2D
    std::uint64_t worldGeneration_ = 0;
    std::uint64_t bindingVersion_ = 0;
    Ref<Rigidbody2D> attached_;
    // What the fixtures were built from, to notice a change.
    Vector3 builtScale_;
    Vector2 builtRelativePosition_;
    float builtRelativeAngle_ = 0;
    bool builtTrigger_ = false;
    float builtFriction_ = 0, builtBounciness_ = 0;
    int builtLayer_ = 0;
    // The static body's placement as last synchronised.
    Vector3 staticPosition_;
    float staticAngle_ = 0;
    // The transforms' change stamp when the placement was last compared with them.
    std::uint64_t syncedStamp_ = 0;
    // The contact receivers among the components of this object and of its body's object, in the
    // order messages go to them; learnt again when either object's components change.
    struct Receiver {
        std::weak_ptr<Component> component;
        ContactReceiver* receiver;
    };
    std::vector<Receiver> receivers_;
    std::uint64_t receiversStamp_ = ~std::uint64_t{0}, receiversBodyStamp_ = ~std::uint64_t{0};
    const GameObject* receiversBodyObject_ = nullptr;
};

} // namespace engine
