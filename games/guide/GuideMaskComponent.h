#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "framework/IComponent.h"

#include <array>
#include <map>
#include <string>

namespace games {

// The tutorial overlays' hole, per game scene: a round or square hole fitted to a target, which
// starts 150 canvas units larger than its goal and shrinks to it with a critically damped smoothing
// (0.4 s). The hole's values are written by their cut-out property names ("_Center", "_MaskMode",
// "_Radius", "_Silder", "_RectangleSize") to the overlay's dim layer.
class GuideMaskComponent : public fw::IComponent {
public:
    static inline engine::Ref<GuideMaskComponent> Instance;

    float maskType = 0;  // 0 round, 1 square
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> mask;
    float diameter = 0;  // the round hole's goal radius, canvas units
    float current = 0;
    float yVelocity = 0;
    float width = 0, height = 0;    // the square hole's goal half-extents
    float _width = 0, _height = 0;  // its extents now
    float yw = 0, yh = 0;
    std::array<engine::Vector3, 4> corners{};
    bool active = false;  // an Init call has set a hole
    // The values written, by property name (x, y of a vector; a float in x).
    std::map<std::string, engine::Vector2> properties;

    void InitMaskToYuan(engine::Canvas* canvas, engine::GameObject* maskObject, engine::GameObject* image, engine::Vector3 center);
    void InitMaskToYuan(engine::Canvas* canvas, engine::GameObject* maskObject, float dis, engine::Vector3 center);
    void InitMaskToFang(engine::Canvas* canvas, engine::GameObject* maskObject, engine::GameObject* image, engine::Vector3 center);
    void InitMaskToFang(engine::Canvas* canvas, engine::GameObject* maskObject, float w, float h, engine::Vector3 center);
    // A world position in the canvas's local coordinates.
    static engine::Vector2 WordToCanvasPos(engine::Canvas* canvas, engine::Vector3 world);

protected:
    void Start() override;
    void Update() override;

private:
    void Write(const std::string& name, engine::Vector2 value);
};

} // namespace games
