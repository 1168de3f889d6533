#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "games/guide/GameGuideOverlay.h"
#include "games/popstar/PopStarBubble.h"

#include <memory>

namespace games {

// The pop-star tutorial overlay: the screen dimmed but for a hole around the step's target, the
// target lifted above the dim layer so that it is the one thing a tap reaches, a hand pointing at
// it and the step's text. The HUD decides the steps; GuideMaskComponent draws the hole. A target
// lifted here gets its own sorting back when the overlay closes.
class UIPopStarGuide : public GameGuideOverlay {
public:
    static inline engine::Ref<UIPopStarGuide> Instance;

    using GameGuideOverlay::MaskToFang;
    // A square hole over the block from `go1` to `go2`, the hand moving from one to the other.
    void MaskToFang(engine::GameObject* go1, engine::GameObject* go2);
    void GuideDes(const std::shared_ptr<PopStarBubble>& guidePopStarBubble);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace games
