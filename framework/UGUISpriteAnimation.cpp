/*
 * Connects the base class's frame animation to a UI image: TakeTarget finds the image and Show
 * puts a sprite on it.
 */
#include "framework/UGUISpriteAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace fw {

void UGUISpriteAnimation::PlayReverse() {
    IsPlaying = true;
    Foward = false;
}

void UGUISpriteAnimation::TakeTarget() { ImageSource = GetComponent<engine::Image>(); }

void UGUISpriteAnimation::Show(const std::shared_ptr<engine::Sprite>& sprite) {
    auto* image = ImageSource.Get();
    if (!image) return;
    image->SetSprite(sprite);
    // Must follow SetSprite, because the native size comes from the current sprite.
    if (needNativeSize) image->SetNativeSize();
}

} // namespace fw
