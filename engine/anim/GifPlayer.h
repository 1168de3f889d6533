#pragma once
#include "engine/anim/GifDecoder.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Shows the frames of an animated GIF, each for its own delay, on the Image or RawImage of its
// object (an Image gets one sprite per frame, a RawImage the frame's texture). Frames advance with
// unscaled time, so a paused game (time scale 0) does not freeze its banners. A failed load leaves
// whatever the widget showed.
class GifPlayer : public Behaviour {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<GifPlayer>(*this); }
    bool loop = true;

    // Decodes and starts; false (and logged) when the bytes are no GIF.
    bool Load(std::string_view bytes, const std::string& name);
    void SetFrames(std::vector<GifFrame> frames);
    void Play();
    void Stop();  // stays on the frame it shows

    bool IsPlaying() const { return playing_; }
    int CurrentFrame() const { return index_; }
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    const std::vector<GifFrame>& Frames() const { return frames_; }

    void Update() override;

private:
    void Show();
    std::vector<GifFrame> frames_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    int index_ = 0;
    float shown_ = 0;
    bool playing_ = false;
};

} // namespace engine
