/*
 * Drives a sprite animation as a small state machine over index, tim, isplay and play_state. The
 * control methods mostly set those fields; Update then turns a set isplay into the playing state,
 * advances the clock and shows the current frame through Show.
 */
#include "framework/AnimationPlayer.h"

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <limits>

namespace fw {

void AnimationPlayer::Awake() {
    manimg = GetComponent<engine::Image>();
    index = 0;
    tim = 0;
    play_state = State::idle;
    isplay = false;
    // Computed only here, so a later change to frame_number does not alter the speed. 30 gives
    // about 0.033 s; infinity is a wait that tim never reaches.
    waittim = frame_number > 0 ? 1 / frame_number : std::numeric_limits<float>::infinity();
    if (!manimg) {
        engine::Log::Error("Image为空，请添加Image组件！！！");
        return;
    }
    if (sprit_arr.empty()) {
        // Nothing to show: the image keeps whatever it had.
        engine::Log::Error("sprite数组为0，请给sprite数组添加元素！！！");
        return;
    }
    Show(0);
    if (playOnStart) isplay = true;
}

void AnimationPlayer::Play() { isplay = true; }

void AnimationPlayer::Pause() {
    isplay = false;
    // index is kept, so Update resumes on the same picture, with tim restarted from 0.
    play_state = State::pause;
}

void AnimationPlayer::Stop() {
    isplay = false;
    play_state = State::idle;
    index = 0;
    tim = 0;
    if (!manimg) {
        engine::Log::Error("Image为空，请赋值");
        return;
    }
    Show(0);
}

void AnimationPlayer::Replay() {
    isplay = true;
    play_state = State::playing;
    index = 0;
    tim = 0;
}

void AnimationPlayer::Show(int frame) {
    engine::Image* image = manimg.Get();
    if (!image || frame < 0 || frame >= static_cast<int>(sprit_arr.size())) return;
    image->SetSprite(sprit_arr[static_cast<size_t>(frame)]);
    if (isInitialSize) image->SetNativeSize();
}

void AnimationPlayer::Update() {
    if (play_state == State::pause && isplay) {
        play_state = State::playing;
        tim = 0;
    } else if (play_state == State::idle && isplay) {
        play_state = State::playing;
        index = 0;
        tim = 0;
    } else if (play_state != State::playing) {
        return;
    }
    if (isplay) {
        tim += engine::Time::DeltaTime();
        if (tim >= waittim) {
            index += 1;
            // The excess time is dropped: a 0.05 s frame against a 0.033 s wait loses the
            // remaining 0.017 s.
            tim = 0;
        }
    }
    const int count = static_cast<int>(sprit_arr.size());
    if (condition == State1::once) {
        // With three sprites, index 3 ends the run. An empty array ends it on the first playing
        // Update.
        if (index >= count) {
            index = 0;
            Show(0);
            isplay = false;
            play_state = State::idle;
            // Called last, after the state is back to idle, so a callback that calls Play or
            // Replay is not undone here.
            engine::InvokeCallback(onCompleteEvent);
            return;
        }
        Show(index);
        return;
    }
    if (index >= count) index = 0;
    Show(index);
}

} // namespace fw
