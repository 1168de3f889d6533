/*
 * Chooses between the SDL_mixer back end and silence without keeping state of its own: Backend
 * asks the mixer whether it is open, so its answer follows a failed Open or a later Close.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/detail/AudioMixer.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <cstring>

namespace engine {

AudioBackend AudioSystem::Open(AudioBackend wanted) {
    if (wanted == AudioBackend::Silent) {
        detail::AudioMixer::Close();
        return AudioBackend::Silent;
    }
    // The match is exact, so other spellings such as "Silent" do not count.
    if (const char* forced = std::getenv("MINIGAMES_AUDIO"); forced && std::strcmp(forced, "silent") == 0) {
        Log::Info("Audio: MINIGAMES_AUDIO=silent, playing silently");
        return AudioBackend::Silent;
    }
    return detail::AudioMixer::Open() ? AudioBackend::Mixer : AudioBackend::Silent;
}

void AudioSystem::Close() { detail::AudioMixer::Close(); }

AudioBackend AudioSystem::Backend() { return detail::AudioMixer::IsOpen() ? AudioBackend::Mixer : AudioBackend::Silent; }

const char* AudioSystem::BackendName(AudioBackend backend) { return backend == AudioBackend::Mixer ? "mixer" : "silent"; }

} // namespace engine
