#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "framework/IObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine { class Tween; }

namespace games {

// One star of the pop-star grid: its sprite, its "about to pop" mark and its tap handler. Pooled:
// the first take builds the copy of the template "Bubble" under the HUD's star container, later takes
// reuse it. A star made directly
// (not from the pool) has no copy: the board keeps a read saved board in such data-only stars. A star
// whose copy died with an earlier scene is dropped by the pool, which makes a new one.
// A star that is on its way back to the pool takes no taps, and a recycle scheduled for an earlier
// use of the piece is dropped: the board counts on both so that no star is cleared twice.
class PopStarBubble : public fw::IObject, public std::enable_shared_from_this<PopStarBubble> {
public:
    std::int32_t id = 0;
    engine::Ref<engine::Transform> parent;
    std::string _name;
    engine::Ref<engine::GameObject> bubbleGo;
    engine::Ref<engine::GameObject> Sign;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> box;
    std::int32_t _box = 0;
    std::int32_t color = 0;
    bool willElimination = false;
    bool isD = false;
    bool canTouch = true;
    std::int32_t x = 0;
    std::int32_t y = 0;
    float moveX = 68;
    float moveY = 72;
    engine::Vector3 pos{};
    engine::Vector3 _pos{};
    // A star of a saved board read but not laid yet: not from the pool, no copy.
    bool dataOnly = false;

    void Reset() override;
    void Cleanup() override;
    // Its copy went with an earlier scene: the pool makes a new star instead.
    bool IsDestroyed() const override { return hadCopy_ && !bubbleGo; }

    void Init();
    void Init(int color, int x, int y, float delayTime);
    // The local x and y of its copy; a data-only star answers its resting place.
    engine::Vector2 GetPos() const;
    void OnClick();
    void Recycle(float time, bool _isD);
    void _Sign();
    void Refresh();
    void MoveDown(int moveCount);
    void MoveLeft(int moveCount);
    // True from the moment a recycle is scheduled until the piece is taken again.
    bool IsLeaving() const { return leaving_; }
    // The sprite name of a colour: "bubble" + (colour + 1).
    static std::string SpriteName(int color) { return "bubble" + std::to_string(color + 1); }

private:
    void Build();
    void ShowSprite();
    void EndFlyIn();
    std::weak_ptr<engine::Tween> flyIn_;
    std::uint64_t use_ = 0;  // one more on every take: a delayed step of an earlier use is stale
    bool leaving_ = false;
    bool built_ = false;
    bool hadCopy_ = false;  // a copy was made (a star without a HUD has none, and never dies)
};

} // namespace games
