#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "framework/IComponent.h"

#include <array>
#include <memory>

namespace games {

// The tutorial overlays' hole, per game scene, on the overlay's cut-out dim layer: a round or
// square hole fitted to a target, which starts 150 canvas units larger than its goal and shrinks to
// it (smoothing of 0.4 s). It writes the hole to the dim layer's material by the cut-out property
// names; taps inside the hole pass through to what lies below.
class GuideMaskComponent : public fw::IComponent {
public:
    static inline engine::Ref<GuideMaskComponent> Instance;

    float maskType = 0;  // 0 round, 1 square; also "_MaskMode"
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> mask;
    std::shared_ptr<engine::Material> material;
    float diameter = 0;  // despite its name the round hole's goal radius, in canvas units
    float current = 0;
    float yVelocity = 0;
    float width = 0, height = 0;    // the square hole's goal half-extents
    float _width = 0, _height = 0;  // its extents now
    float yw = 0, yh = 0;
    std::array<engine::Vector3, 4> corners{};
    engine::Vector4 center{};
    std::array<engine::Vector3, 4> _vertexs{};
    // The hole shrinks on unscaled time: the table-driven guide stops the game's time around it.
    bool unscaledTime = false;

    // Round hole fitted to `image` (half its height + 25), centred at the world point `center`.
    void InitMaskToYuan(engine::Canvas* canvas, engine::GameObject* maskObject, engine::GameObject* image, engine::Vector3 center);
    void InitMaskToYuan(engine::Canvas* canvas, engine::GameObject* maskObject, float dis, engine::Vector3 center);
    // Square hole fitted to `image`'s rectangle.
    void InitMaskToFang(engine::Canvas* canvas, engine::GameObject* maskObject, engine::GameObject* image, engine::Vector3 center);
    // Square hole of the given size; `center` is already in the canvas's local units.
    void InitMaskToFang(engine::Canvas* canvas, engine::GameObject* maskObject, float w, float h, engine::Vector3 center);
    // A world position in the canvas's local units.
    static engine::Vector2 WordToCanvasPos(engine::Canvas* canvas, engine::Vector3 world);

protected:
    void Awake() override;
    void Update() override;

private:
    void TakeMaterial(engine::GameObject* maskObject);
};

} // namespace games
