/*
 * Steps mCurFrame through SpriteFrames as time builds up in mDelta, and hands each new frame to
 * the derived class's Show. SetUp takes the target first; the play calls then only change the
 * state that Update reads.
 */
#include "framework/SpriteAnimationBase.h"

#include "engine/core/Time.h"

namespace fw {

void SpriteAnimationBase::SetUp() {
    TakeTarget();
    if (AutoPlay) {
        IsPlaying = true;
        Foward = true;
    } else {
        IsPlaying = false;
    }
}

// Continues from the current frame, where Rewind goes back to frame 0.
void SpriteAnimationBase::Play() {
    IsPlaying = true;
    Foward = true;
}

void SpriteAnimationBase::Stop() {
    mCurFrame = 0;
    SetSprite(0);
    IsPlaying = false;
}

void SpriteAnimationBase::Rewind() {
    mCurFrame = 0;
    SetSprite(0);
    IsPlaying = true;
    Foward = true;
}

void SpriteAnimationBase::SetSprite(int idx) {
    if (idx < 0 || idx >= FrameCount()) return;
    Show(SpriteFrames[static_cast<size_t>(idx)]);
}

void SpriteAnimationBase::Update() {
    if (!IsPlaying || FrameCount() == 0 || !(FPS > 0)) return;
    mDelta += engine::Time::DeltaTime();
    // At 5 FPS a step needs more than 0.2 seconds; one call makes one step at most, and the
    // surplus is not carried over.
    if (!(mDelta > 1 / FPS)) return;
    mCurFrame += Foward ? 1 : -1;
    mDelta = 0;
    if (mCurFrame >= FrameCount()) {
        if (!Loop) {
            IsPlaying = false;
            return;
        }
        mCurFrame = 0;
    }
    if (mCurFrame < 0) {
        if (!Loop) {
            IsPlaying = false;
            return;
        }
        mCurFrame = FrameCount() - 1;
    }
    SetSprite(mCurFrame);
}

} // namespace fw
