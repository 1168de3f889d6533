#pragma once
#include "framework/IComponent.h"

namespace fw {

// Scales a background of the reference size so that it covers the whole screen: by the larger of
// the width and height ratios over the smaller one.
class BgAdaptation : public IComponent {
public:
    float w = 720;
    float h = 1280;
    float value = 1;  // the scale it computed

protected:
    void Start() override;
};

} // namespace fw
