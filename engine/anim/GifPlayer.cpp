/*
 * Turns decoded GIF frames into sprites and steps through them on the widget beside it. Load runs
 * SetFrames and then Play, Update spends the elapsed time on frame delays, and Show puts the
 * current frame on screen. frames_ and sprites_ run in parallel, so index_ must fit both.
 */
#include "engine/anim/GifPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace engine {
namespace {

// Frame times add up in floats: a frame due within this is due now.
constexpr float kSlack = 1e-4f;

}  // namespace

bool GifPlayer::Load(std::string_view bytes, const std::string& name) {
    auto frames = GifDecoder::Decode(bytes, name);
    if (!frames) {
        Log::Error("GifPlayer: " + frames.error());
        return false;
    }
    SetFrames(std::move(*frames));
    Play();
    return true;
}

// Each frame needs a texture, since its name is read here. playing_ stays as it was, so only Load
// or Play starts a stopped player.
void GifPlayer::SetFrames(std::vector<GifFrame> frames) {
    frames_ = std::move(frames);
    sprites_.clear();
    for (const auto& frame : frames_) sprites_.push_back(Sprite::FromTexture(frame.texture, frame.texture->Name()));
    index_ = 0;
    shown_ = 0;
    Show();
}

void GifPlayer::Play() {
    if (frames_.empty()) return;
    // A one-shot rests on its last frame, so playing it again rewinds; from any other frame Play
    // resumes in place.
    if (!loop && index_ == FrameCount() - 1) {
        index_ = 0;
        shown_ = 0;
        Show();
    }
    playing_ = true;
}

void GifPlayer::Stop() { playing_ = false; }

void GifPlayer::Update() {
    if (!playing_ || frames_.size() < 2) return;
    shown_ += Time::UnscaledDeltaTime();
    bool changed = false;
    // A long frame of the game may pass several GIF frames; the guard keeps 0-length frames finite.
    for (size_t steps = 0; steps < frames_.size() && shown_ + kSlack >= frames_[index_].delaySeconds; ++steps) {
        // Subtracting the delay keeps the overshoot: 0.25 s on 0.1 s frames passes two and leaves
        // 0.05 s.
        shown_ -= frames_[index_].delaySeconds;
        if (index_ + 1 < FrameCount()) {
            ++index_;
        } else if (loop) {
            index_ = 0;
        } else {
            playing_ = false;
            shown_ = 0;
            break;
        }
        changed = true;
    }
    if (changed) Show();
}

void GifPlayer::Show() {
    if (frames_.empty()) return;
    if (auto* image = GetComponent<Image>()) {
        image->SetSprite(sprites_[index_]);
    } else if (auto* raw = GetComponent<RawImage>()) {
        raw->SetTexture(frames_[index_].texture);
    }
}

} // namespace engine
