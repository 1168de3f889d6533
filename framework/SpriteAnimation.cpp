/*
 * Supplies the sprite renderer that the shared frame stepping draws on, and adds a reverse start.
 */
#include "framework/SpriteAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace fw {

void SpriteAnimation::PlayReverse() {
    IsPlaying = true;
    Foward = false;
    // One past the end, because Update steps before it shows: with 4 frames, 4 becomes 3.
    mCurFrame = FrameCount();
}

void SpriteAnimation::TakeTarget() { ImageSource = GetComponent<engine::SpriteRenderer>(); }

void SpriteAnimation::Show(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* target = ImageSource.Get()) target->SetSprite(sprite);
}

} // namespace fw
