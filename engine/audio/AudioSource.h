#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <vector>

namespace engine {
namespace detail { class AudioMixer; }

// Plays clips on its object: one main clip (looping or not) and any number of one-shots over it.
// Playing state and time advance with real (unscaled) frame time times the pitch, the same on every
// back end: a clip that is not looping stops once its length has passed. Disabling the component or
// its object stops it; enabling it plays the clip again when playOnAwake is set. The mixer cannot
// change speed: pitch affects only the playing time here.
class AudioSource : public Behaviour {
public:
    // The settings; the copy is silent until it plays (on waking, when it plays on awake).
    std::shared_ptr<Component> CopyComponent() const override {
        auto copy = std::make_shared<AudioSource>(*this);
        copy->playing_ = copy->paused_ = false;
        copy->time_ = 0;
        copy->handle_ = -1;
        copy->oneShots_.clear();
        return copy;
    }
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // A new clip stops what plays.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0 to 1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the clip from the beginning (restarting it when it plays); nothing without a clip.
    void Play();
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `clip` once at `volumeScale` of the source's volume, over whatever plays.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // True while the main clip or a one-shot plays (not while paused).
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Seconds into the main clip.
    float Time() const { return time_; }
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    // Moves playing state on by `seconds` of real time; the audio system calls it once a frame.
    void Advance(float seconds);

private:
    friend class detail::AudioMixer;
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float remaining = 0;
        float volumeScale = 1;
        long long handle = -1;  // the back end's voice, -1 when silent
    };
    float EffectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolume();
    void StopVoices();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false, mute_ = false, playOnAwake_ = true;
    float volume_ = 1, pitch_ = 1;
    bool playing_ = false, paused_ = false;
    float time_ = 0;
    long long handle_ = -1;
    std::vector<Voice> oneShots_;
};

} // namespace engine
