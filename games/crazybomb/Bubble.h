#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "framework/IObject.h"
#include "games/crazybomb/BubbleType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace games {

// One pooled physics bubble of the crazy-bomb jar: its copy of the template "Bubble" (a body with
// a circle collider, the children "Sign", "Icon" and "Box") under the HUD's bubble container. The
// copy is built on the first take and reused; positions are local positions in the container, in
// canvas units. The pop flag is cleared on every take, so a piece taken again never bursts for a
// pop of its last life.
class Bubble : public fw::IObject, public std::enable_shared_from_this<Bubble> {
public:
    std::int32_t id = 0;
    engine::Ref<engine::Transform> parent;
    std::string _name;
    engine::Ref<engine::GameObject> bubbleGo;
    engine::Ref<engine::GameObject> Sign;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> box;
    std::int32_t _box = 0;
    BubbleType bubbleType = BubbleType::green;
    engine::Ref<engine::CircleCollider2D> collider2D;
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    float r = 44;
    float rValue = 0;
    bool willElimination = false;
    bool isD = false;
    bool canTouch = true;
    float scaleValue = 1;

    void Reset() override;
    void Cleanup() override;
    bool IsDestroyed() const override { return built_ && !bubbleGo; }

    // Sprite of its colour at its native size, and its box mark.
    void Init();
    void Recovery(const _Bubble& record);
    engine::Vector2 GetPos() const;
    void SetPos(engine::Vector2 local);
    void SetName(const std::string& name);
    void OnClick();
    // Leaves the board at once and goes back to the pool after `time` seconds; a pop (`isD`) shows
    // its mark, bursts and may open the pop-up box.
    void Recycle(float time, bool isD);
    void _Sign();
    // One jolt: double gravity for a quarter second and a small random push.
    void Dong();

private:
    bool built_ = false;
};

} // namespace games
