#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/IComponent.h"

namespace fw {

// Makes its camera orthographic and sizes it by the screen's aspect: (width / height) x its present
// size x fDefaultRatio x 3.
class CameraAuto : public IComponent {
public:
    float fDefaultRatio = 0.5625f;
    engine::Ref<engine::Camera> camera;  // the own camera when unset

protected:
    void Start() override;
};

} // namespace fw
