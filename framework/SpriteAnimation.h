#pragma once
// Frame animation of a world sprite renderer on its own object (taken when set up).
#include "engine/core/Ref.h"
#include "framework/SpriteAnimationBase.h"

namespace engine { class SpriteRenderer; }

namespace fw {

class SpriteAnimation : public SpriteAnimationBase {
public:
    engine::Ref<engine::SpriteRenderer> ImageSource;

    // Backwards from the last frame.
    void PlayReverse();

protected:
    void Awake() override { SetUp(); }
    void TakeTarget() override;
    void Show(const std::shared_ptr<engine::Sprite>& sprite) override;
};

} // namespace fw
