#pragma once
// The voices behind AudioSource: SDL_mixer channels when the mixer is open, nothing when silent, and
// the once-a-frame advance of every playing source. Internal to engine/audio. A voice handle names a
// channel and the play that owns it, so a source never stops a channel that a later play took over.
#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}

namespace engine::detail {

class AudioMixer {
public:
    static bool Open();
    static void Close();
    static bool IsOpen();

    // A voice playing `clip`, or -1 (silent, or the clip cannot be decoded).
    static long long Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
    static void Stop(long long handle);
    static void Pause(long long handle);
    static void Resume(long long handle);
    static void SetVolume(long long handle, float volume);

    // Advances `source` once a frame while it plays.
    static void Track(AudioSource* source);
};

} // namespace engine::detail
