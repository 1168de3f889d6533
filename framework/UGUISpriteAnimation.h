#pragma once
// Frame animation of a UI image on its own object (taken when the component starts), optionally
// sizing the image to each sprite's native size.
#include "engine/core/Ref.h"
#include "framework/SpriteAnimationBase.h"

namespace engine { class Image; }

namespace fw {

class UGUISpriteAnimation : public SpriteAnimationBase {
public:
    engine::Ref<engine::Image> ImageSource;
    bool needNativeSize = true;

    // Backwards from the present frame.
    void PlayReverse();

protected:
    void Start() override { SetUp(); }
    void TakeTarget() override;
    void Show(const std::shared_ptr<engine::Sprite>& sprite) override;
};

} // namespace fw
