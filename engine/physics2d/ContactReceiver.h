#pragma once

namespace engine {

class Collider;
class Collider2D;
class Collision;
class Collision2D;

// Contact and trigger messages. A component that wants them derives from this as well as from
// Behaviour; the physics layer sends them after the physics step (never during it) to every such
// component of both objects, enabled or not, as long as both colliders live. A receiver may destroy
// bodies and objects, its own included. The 3D messages exist for the forwarders that name them;
// nothing raises them.
class ContactReceiver {
public:
    virtual ~ContactReceiver() = default;

    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

} // namespace engine
