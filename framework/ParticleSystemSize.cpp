/*
 * Sets the scaling mode and scale of the particle systems under boomGo once, at start, and does
 * nothing when boomGo is unset or gone.
 */
#include "framework/ParticleSystemSize.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"

namespace fw {

void ParticleSystemSize::Start() {
    engine::GameObject* root = boomGo.Get();
    if (!root) return;
    for (engine::ParticleSystem* system : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->main.scalingMode = engine::ParticleSystemScalingMode::Local;
        // The scale is replaced, not multiplied, so a system's earlier local scale is lost.
        system->GetTransform()->SetLocalScale({psScaleFloat, psScaleFloat, psScaleFloat});
    }
}

} // namespace fw
