#pragma once
// Plays a sequence of sprites on its object's UI image at a fixed frame rate, once (then back to
// frame 0, with a completion callback) or looping. At most one frame change a frame, whatever the
// frame time: a slow frame slows the animation rather than skipping pictures.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine { class Image; }

namespace fw {

class AnimationPlayer : public engine::Behaviour {
public:
    enum class State1 { once = 0, loop = 1 };
    enum class State { idle = 0, playing = 1, pause = 2 };

    State1 condition = State1::once;
    bool playOnStart = false;
    State play_state = State::idle;
    engine::Ref<engine::Image> manimg;
    float frame_number = 30;  // frames a second; 0 or less holds the frame
    std::vector<std::shared_ptr<engine::Sprite>> sprit_arr;
    bool isInitialSize = false;
    std::function<void()> onCompleteEvent;
    int index = 0;
    float tim = 0;
    float waittim = 1.0f / 30;
    bool isplay = false;

    // Resumes after Pause; starts from frame 0 when idle.
    void Play();
    void Pause();
    void Stop();
    void Replay();

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(int frame);
};

} // namespace fw
