#pragma once
#include "engine/core/Asset.h"

#include <string>

namespace engine {

// Surface of a 2D collider: friction and bounciness, shared by every collider that names it.
// Colliders read it at each physics step, so a change reaches bodies already in the world.
class PhysicsMaterial2D : public Asset {
public:
    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(std::string name, float frictionValue, float bouncinessValue)
        : Asset(std::move(name)), friction(frictionValue), bounciness(bouncinessValue) {}

    float friction = 0.4f;
    float bounciness = 0.0f;
};

} // namespace engine
