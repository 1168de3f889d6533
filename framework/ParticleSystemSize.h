#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/IComponent.h"

namespace fw {

// Shrinks the particle effects under boomGo to psScaleFloat of their size: each system scales by
// its own local scale, which it is given.
class ParticleSystemSize : public IComponent {
public:
    engine::Ref<engine::GameObject> boomGo;
    float psScaleFloat = 0.1f;

protected:
    void Start() override;
};

} // namespace fw
