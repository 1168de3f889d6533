#pragma once
// The frame stepping shared by SpriteAnimation (a world sprite) and UGUISpriteAnimation (a UI
// image): at FPS frames a second, forward or backward, looping or stopping at the end. A run that
// does not loop stops on its last frame: the frame after the last is never shown.
#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace fw {

class SpriteAnimationBase : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Sprite>> SpriteFrames;
    float FPS = 5;  // 0 or less holds the frame
    bool IsPlaying = false;
    bool Foward = true;
    bool AutoPlay = false;
    bool Loop = false;
    int mCurFrame = 0;
    float mDelta = 0;

    int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }

    void Play();
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    void Stop();
    void Rewind();
    // Shows frame `idx` (nothing for a frame that does not exist).
    void SetSprite(int idx);

protected:
    void Update() override;
    // Takes the target and applies AutoPlay.
    void SetUp();
    virtual void TakeTarget() = 0;
    virtual void Show(const std::shared_ptr<engine::Sprite>& sprite) = 0;
};

} // namespace fw
