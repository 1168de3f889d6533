#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "framework/IComponent.h"

namespace fw {

// Moves, turns and zooms a target with the fingers: one moving finger sets the turn from the
// pointer's movement, two fingers spreading or pinching step the distance by `dis` within
// minDistance .. maxDistance. After the frame's other work it applies what was asked (a turn only
// while isRota is set, which it clears) and tells the listeners, each with the target.
class TouchUtils : public IComponent {
public:
    engine::Ref<engine::Transform> target;
    float distance = 1;
    float minDistance = 1;
    float maxDistance = 20;
    float dis = 0.05f;
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    bool OpenRota = false;
    bool OpenZoom = false;
    bool OpenMove = false;
    bool isRota = false;
    engine::Event<engine::Transform*> moveEvent;
    engine::Event<engine::Transform*> rotaEvent;
    engine::Event<engine::Transform*> zoomEvent;

    float X() const { return x_; }
    float Y() const { return y_; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    static float ClampAngle(float angle, float min, float max);

    float x_ = 0, y_ = 0;
    bool moved_ = false, zoomed_ = false;
    engine::Vector2 movement_;
    engine::Vector2 lastFirst_, lastSecond_;
    bool hasLastPair_ = false;
};

} // namespace fw
