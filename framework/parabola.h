#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace fw {

// Flies its object from pointA to pointB on a ballistic arc at ShotSpeed along the straight line,
// one step per physics step while isPlay, pitching with the path's slope. Points that coincide make
// no flight (the object stays at B) rather than a division by zero.
class parabola : public engine::Behaviour {
public:
    float ShotSpeed = 10;
    float time = 0;
    engine::Vector3 pointA;
    engine::Vector3 pointB;
    float g = -10;
    engine::Vector3 speed;
    engine::Vector3 Gravity;
    engine::Vector3 currentAngle;
    engine::Transform* _transform = nullptr;  // its own transform when unset
    bool isPlay = false;
    float dTime = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Transform* Moved();
    bool flying_ = false;
};

} // namespace fw
