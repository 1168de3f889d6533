#pragma once
// The simulation behind Physics2D, Rigidbody2D and the colliders: one Box2D world per runtime
// generation, the bodies and fixtures made from components, the transform synchronisation both ways,
// and contact messages recorded during the step and sent after it. Internal to engine/physics2d.
// Box2D's world is locked during its step: nothing here may call game code until the step is over.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Collider2D;
class Rigidbody2D;
}

namespace engine::detail {

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter {
public:
    // The world of the current runtime generation: made, with its frame hooks, on first use and
    // again after each Runtime::Reset.
    static PhysicsWorld& Get();
    // Whether `generation` is the generation of the live world (a body made before a reset is gone).
    static bool IsCurrent(std::uint64_t generation);

    // A world unit is a metre: these only change the vector type.
    static b2Vec2 ToMetres(Vector2 units) { return {units.x, units.y}; }
    static Vector2 ToUnits(b2Vec2 metres) { return {metres.x, metres.y}; }
    // The collider a fixture was built for (null for fixtures of no collider).
    static Collider2D* ColliderOf(b2Fixture* fixture) {
        return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    }

    // Settings.
    Vector2 Gravity() const { return ToUnits(world_->GetGravity()); }
    void SetGravity(Vector2 units) { world_->SetGravity(ToMetres(units)); }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool LayersIgnored(int layer1, int layer2) const;

    // Bodies.
    void EnableBody(Rigidbody2D* rb);
    void DisableBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);
    void BodyTypeChanged(Rigidbody2D* rb);
    b2Body* BodyOf(const Rigidbody2D* rb) const;

    // Colliders.
    void EnableCollider(Collider2D* collider);
    void DisableCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;

    // Makes the world match the components: bodies teleported to transforms moved by code, fixtures
    // built or rebuilt. Runs before each step and each query. Only what may have changed is looked
    // at: transforms by their change stamps, colliders' shapes, triggers and bindings once marked.
    void Sync();
    // A collider's shape, trigger flag, or a binding between bodies and colliders changed.
    void MarkChanged() { changed_ = true; }
    void Step(float seconds);
    void DispatchContacts();

    b2World& World() { return *world_; }

private:
    PhysicsWorld();
    void InstallHooks();

    void SyncBody(Rigidbody2D* rb);
    // False while the collider waits for its body to be made.
    bool SyncCollider(Collider2D* collider);
    void SyncSurface(Collider2D* collider);
    void BuildFixtures(Collider2D* collider, Rigidbody2D* rb);
    void DestroyFixtures(Collider2D* collider, bool softEnd);
    void DestroyStaticBody(Collider2D* collider);
    void PrepareStep(Rigidbody2D* rb, float seconds);
    // Writes the body's placement back to its transform; `space` keeps the last parent's placement.
    void FinishStep(Rigidbody2D* rb, std::optional<Transform::ParentSpace>& space);

    // b2ContactListener / b2ContactFilter: called inside Box2D, so they only record.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    using PairKey = std::pair<std::int64_t, std::int64_t>;
    struct Pair {
        PairKey key;
        Ref<Collider2D> a, b;  // a has the lower instance id
        bool trigger = false;
        bool lingering = false;  // the last contact ended while a collider was rebuilt
        bool listening = false;  // either side has a contact receiver (as of the last look)
        std::uint64_t enteredAt = ~std::uint64_t{0};  // the dispatch that reports its enter
        std::vector<b2Contact*> contacts;
    };
    enum class EventKind { Enter, Stay, Exit };
    struct ContactEvent {
        EventKind kind;
        bool trigger;
        Ref<Collider2D> a, b;
        std::vector<ContactPoint2D> pointsForA;  // normals toward a
        Vector2 velocityA, velocityB;
    };
    static PairKey KeyOf(const Collider2D* a, const Collider2D* b);
    ContactEvent MakeEvent(EventKind kind, const Pair& pair, b2Contact* contact) const;
    void Deliver(const ContactEvent& event);
    // The collider's receivers, learnt again when the components of its object or of its body's
    // object changed; `body` is the body it belongs to, or null.
    static const std::vector<Collider2D::Receiver>& ReceiversOf(Collider2D* collider, const Rigidbody2D* body);
    static bool Listens(Collider2D* collider);
    // Which pairs have a receiver on either side, looked at again after components or bindings changed.
    void RefreshListening();
    void SetListening(Pair& pair, bool listening);
    void ErasePair(std::map<PairKey, Pair>::iterator it);

    std::unique_ptr<b2World> world_;
    std::uint64_t generation_ = 0;
    std::array<std::uint32_t, 32> ignoredLayers_{};  // bit j of entry i: layers i and j do not meet
    // Walked by index with the weak pointer checked first: no copy and no lock per step, and an
    // entry that went away meanwhile is skipped.
    template <class T>
    struct Entry {
        T* raw;
        std::weak_ptr<T> alive;
        T* Get() const { return alive.expired() || raw->IsDestroyed() ? nullptr : raw; }
    };
    std::vector<Entry<Rigidbody2D>> bodies_;
    std::vector<Entry<Collider2D>> colliders_;
    std::uint64_t bindingVersion_ = 1;  // grows whenever a body appears or goes away
    bool changed_ = true;
    std::uint64_t syncedTransforms_ = 0;  // Transform::LatestChangeStamp() at the last sync
    std::map<PairKey, Pair> pairs_;
    std::vector<Pair*> listening_;  // the listening pairs, in key order
    std::vector<PairKey> lingering_;
    std::uint64_t listeningComponents_ = 0, listeningBindings_ = 0;
    std::uint64_t dispatches_ = 0;
    std::vector<ContactEvent> events_;
    const Collider2D* rebuilding_ = nullptr;
    float stepSeconds_ = 0;
};

} // namespace engine::detail
