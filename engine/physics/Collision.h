#pragma once

namespace engine {

class Collider;

// A 3D collision. Nothing simulates 3D bodies here: the type exists so that the 3D collision
// forwarders can name it; no instance is ever made by the engine.
class Collision {
public:
    Collider* GetCollider() const { return nullptr; }
};

} // namespace engine
