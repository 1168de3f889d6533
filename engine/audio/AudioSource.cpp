/*
 * Keeps the playing state of one source on its own clock and sends matching commands to
 * AudioMixer. Play and PlayOneShot start voices and register the source with Track; the mixer then
 * calls Advance once a frame, which moves the times on and ends what has run out. The clock here
 * decides when a sound is over, not the back end, so a handle of -1 leaves the state callers see
 * unchanged.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/detail/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
using detail::AudioMixer;

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (playing_ || paused_) {
        AudioMixer::Stop(handle_);
        handle_ = -1;
        playing_ = paused_ = false;
        time_ = 0;
    }
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) { loop_ = loop; }

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, so values that are not finite are caught first and give
    // silence.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolume();
}

void AudioSource::SetPitch(float pitch) { pitch_ = std::isfinite(pitch) ? std::max(pitch, 0.0f) : 1.0f; }

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioMixer::SetVolume(handle_, EffectiveVolume(1));
    // Each one-shot keeps its own scale: at volume 0.5 a scale of 0.5 plays at 0.25, and muting
    // makes it 0.
    for (const auto& v : oneShots_) AudioMixer::SetVolume(v.handle, EffectiveVolume(v.volumeScale));
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on " + GetGameObject()->Name() + ": a disabled source cannot play");
        return;
    }
    AudioMixer::Stop(handle_);
    // Play ends the pause for the whole source, so one-shots that Pause froze must go on as well.
    if (paused_)
        for (const auto& v : oneShots_) AudioMixer::Resume(v.handle);
    playing_ = true;
    paused_ = false;
    time_ = 0;
    handle_ = AudioMixer::Play(clip_, loop_, EffectiveVolume(1));
    AudioMixer::Track(this);
}

void AudioSource::Pause() {
    if (paused_ || !IsPlaying()) return;
    paused_ = true;
    AudioMixer::Pause(handle_);
    for (const auto& v : oneShots_) AudioMixer::Pause(v.handle);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioMixer::Resume(handle_);
    for (const auto& v : oneShots_) AudioMixer::Resume(v.handle);
}

void AudioSource::StopVoices() {
    AudioMixer::Stop(handle_);
    handle_ = -1;
    for (const auto& v : oneShots_) AudioMixer::Stop(v.handle);
    oneShots_.clear();
}

void AudioSource::Stop() {
    StopVoices();
    playing_ = paused_ = false;
    time_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on " + GetGameObject()->Name() + ": a disabled source cannot play");
        return;
    }
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
    // The voice shares ownership of the clip, which keeps the mixer's decoded data from expiring
    // while it plays.
    Voice voice{clip, 0, scale, AudioMixer::Play(clip, false, EffectiveVolume(scale))};
    voice.remaining = clip->Length();  // after the mixer decoded it
    oneShots_.push_back(std::move(voice));
    AudioMixer::Track(this);
}

bool AudioSource::IsPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->Length() : 0;
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float seconds) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (paused_ || !(seconds > 0)) return;
    const float step = seconds * pitch_;
    if (playing_) {
        const float length = clip_ ? clip_->Length() : 0;
        time_ += step;
        if (loop_) {
            // Keeps the overshoot: with length 2, time 1.9 and step 0.3, the sum 2.2 wraps to 0.2.
            // With length 0 fmod would give NaN, so the time stays 0.
            time_ = length > 0 ? std::fmod(time_, length) : 0;
        } else if (time_ >= length) {
            AudioMixer::Stop(handle_);
            handle_ = -1;
            playing_ = false;
            time_ = 0;
        }
    }
    for (auto& v : oneShots_) v.remaining -= step;
    std::erase_if(oneShots_, [](const Voice& v) {
        if (v.remaining > 0) return false;
        AudioMixer::Stop(v.handle);
        return true;
    });
}

} // namespace engine
