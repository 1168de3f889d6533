#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/IComponent.h"

namespace fw {

// A bone of a dangling chain (a tail, an antenna) that swings after its parent bone: its tip, the
// local point springEnd, is pulled by a spring towards where the bone points, damped, kept at the
// bone's length, and the bone turns to point at it. Each bone updates once a frame after the
// frame's other work, its parent bone first.
class SpringBone : public IComponent {
public:
    engine::Vector3 springEnd{-1, 0, 0};
    bool useSpecifiedRotation = false;
    engine::Vector3 customRotation;
    float stiffness = 1;
    float bounciness = 40;
    float dampness = 0.1f;

    engine::Vector3 Tip() const { return tip_; }
    void UpdateSpring();

protected:
    void Start() override;
    void Update() override { updated_ = false; }
    void LateUpdate() override { UpdateSpring(); }

private:
    engine::Vector3 tip_;
    engine::Vector3 velocity_;
    engine::Ref<SpringBone> parentBone_;
    bool updated_ = false;
};

} // namespace fw
