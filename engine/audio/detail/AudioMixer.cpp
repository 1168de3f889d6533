/*
 * Plays clips through SDL_mixer and drives the clock of the playing sources. Play decodes a clip
 * on first use, starts it on a channel or on the single music stream, and returns a handle that
 * joins the channel with a play number. Stop, Pause, Resume and SetVolume first pass the handle
 * through Owned, so a stale one does nothing. Track works apart from the device: it hooks
 * AdvanceAll into the frame, which keeps sources moving even when the mixer is closed. All of this
 * shares one unlocked MixerState, so it belongs to one thread.
 */
#include "engine/audio/detail/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace engine::detail {
namespace {

// Stands for the music stream in a handle's 16 channel bits; it is the highest value they hold,
// far above the channels opened at the start.
constexpr long long kMusicChannel = 0xffff;
constexpr int kFirstChannels = 16;

struct Decoded {
    // Weak, so the cache does not keep a clip alive; Decode frees the data once the clip is gone.
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;  // when the file only decodes as a stream
};

struct MixerState {
    bool open = false;
    int channels = 0;
    std::map<const AudioClip*, Decoded> decoded;
    std::vector<std::uint32_t> channelPlay;  // the play that owns each channel
    // 0 means that no play owns the stream, as it does in channelPlay; play numbers therefore
    // start at 1.
    std::uint32_t musicPlay = 0;
    std::uint32_t nextPlay = 1;

    std::vector<std::weak_ptr<AudioSource>> tracked;
    std::uint64_t hookGeneration = 0;
};

MixerState& State() {
    static MixerState state;
    return state;
}

void FreeDecoded(Decoded& d) {
    if (d.chunk) Mix_FreeChunk(d.chunk);
    if (d.music) Mix_FreeMusic(d.music);
    d.chunk = nullptr;
    d.music = nullptr;
}

// Decodes a clip once; the decoded length replaces the one read from the headers.
Decoded* Decode(const std::shared_ptr<AudioClip>& clip) {
    auto& state = State();
    // Expired entries go before the lookup, because the map is keyed by address and a new clip
    // could get the address of a dead one and find its sound.
    for (auto it = state.decoded.begin(); it != state.decoded.end();) {
        if (it->second.clip.expired()) {
            FreeDecoded(it->second);
            it = state.decoded.erase(it);
        } else {
            ++it;
        }
    }
    auto found = state.decoded.find(clip.get());
    if (found != state.decoded.end()) return &found->second;
    Decoded d{clip, nullptr, nullptr};
    const std::string path = clip->FilePath().string();
    // The final 1 makes SDL_mixer close the file itself, also when loading fails.
    d.chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (d.chunk) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
            // The chunk is already converted to the device's format, so the device's figures
            // apply, not the file's: 44100 Hz, 2 channels and 16 bits give 176400 bytes a second,
            // and a chunk of 352800 bytes lasts 2 seconds.
            const double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
            clip->SetLength(static_cast<float>(d.chunk->alen / bytesPerSecond));
        }
    } else {
        d.music = Mix_LoadMUS(path.c_str());
        if (d.music) {
            double seconds = Mix_MusicDuration(d.music);
            // SDL_mixer reports an unknown duration as a negative number; the length from the
            // headers then stays.
            if (seconds > 0) clip->SetLength(static_cast<float>(seconds));
        } else {
            Log::Warning("Audio: cannot decode " + clip->Name() + ": " + Mix_GetError());
        }
    }
    // A clip that failed to decode is stored too, with both pointers null, so the file is not
    // tried and the warning not logged at every play. Map nodes do not move, so the returned
    // pointer survives later inserts.
    return &state.decoded.emplace(clip.get(), d).first->second;
}

// Play 3 on channel 5 gives 3 * 65536 + 5 = 196613; Owned takes it apart again into channel 5 and
// play 3.
long long HandleOf(long long channel, std::uint32_t play) { return (static_cast<long long>(play) << 16) | channel; }

// The channel of a handle while its play still owns it, else -1.
long long Owned(long long handle) {
    auto& state = State();
    if (!state.open || handle < 0) return -1;
    const long long channel = handle & 0xffff;
    const auto play = static_cast<std::uint32_t>(handle >> 16);
    if (channel == kMusicChannel) return state.musicPlay == play ? channel : -1;
    if (channel >= static_cast<long long>(state.channelPlay.size())) return -1;
    return state.channelPlay[static_cast<std::size_t>(channel)] == play ? channel : -1;
}

// Adding 0.5 rounds to the nearest step: with a maximum of 128, a volume of 0.3 gives 38.9 and so
// 38.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

void AdvanceAll() {
    auto& state = State();
    const float dt = Time::UnscaledDeltaTime();
    // Walks a copy, so a source that gets tracked during the loop cannot invalidate the iteration.
    auto tracked = state.tracked;
    for (const auto& weak : tracked)
        if (auto source = weak.lock(); source && !source->IsDestroyed()) source->Advance(dt);
    std::erase_if(state.tracked, [](const auto& w) {
        auto s = w.lock();
        // Paused sources stay on the list because UnPause does not call Track; dropped here, they
        // would never advance again.
        return !s || s->IsDestroyed() || !(s->IsPlaying() || s->IsPaused());
    });
}

}  // namespace

bool AudioMixer::Open() {
    auto& state = State();
    if (state.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: the sound device did not open (") + Mix_GetError() + "); playing silently");
        // Undoes the steps that came before, so a later Open starts afresh.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state.channels = Mix_AllocateChannels(kFirstChannels);
    state.channelPlay.assign(static_cast<std::size_t>(state.channels), 0);
    state.open = true;
    return true;
}

void AudioMixer::Close() {
    auto& state = State();
    if (!state.open) return;
    // Playback halts before the sounds are freed, and they are freed before the device closes.
    // nextPlay is not reset, so handles that sources still hold do not match the first plays after
    // reopening.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, d] : state.decoded) FreeDecoded(d);
    state.decoded.clear();
    state.channelPlay.clear();
    state.musicPlay = 0;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.open = false;
}

bool AudioMixer::IsOpen() { return State().open; }

long long AudioMixer::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    auto& state = State();
    if (!state.open || !clip) return -1;
    Decoded* d = Decode(clip);
    // Keeping 31 bits leaves the shifted handle positive, so it cannot be mistaken for the -1 of a
    // silent voice.
    const std::uint32_t play = state.nextPlay++ & 0x7fffffff;
    if (d->chunk) {
        int channel = Mix_PlayChannel(-1, d->chunk, loop ? -1 : 0);
        if (channel < 0) {  // every channel busy: twice as many
            state.channels = Mix_AllocateChannels(state.channels * 2);
            // Growing from 16 to 32 keeps the owners of the running channels and marks the new
            // ones as free.
            state.channelPlay.resize(static_cast<std::size_t>(state.channels), 0);
            channel = Mix_PlayChannel(-1, d->chunk, loop ? -1 : 0);
        }
        if (channel < 0) return -1;
        // A channel keeps the volume of its previous play, so it is set anew each time.
        Mix_Volume(channel, MixVolume(volume));
        state.channelPlay[static_cast<std::size_t>(channel)] = play;
        return HandleOf(channel, play);
    }
    if (d->music) {  // one stream at a time: the newest play takes it over
        if (Mix_PlayMusic(d->music, loop ? -1 : 1) != 0) return -1;
        Mix_VolumeMusic(MixVolume(volume));
        state.musicPlay = play;
        return HandleOf(kMusicChannel, play);
    }
    return -1;
}

void AudioMixer::Stop(long long handle) {
    long long channel = Owned(handle);
    if (channel < 0) return;
    if (channel == kMusicChannel) {
        Mix_HaltMusic();
        State().musicPlay = 0;
    } else {
        Mix_HaltChannel(static_cast<int>(channel));
        // Giving up ownership makes a second Stop with the same handle do nothing.
        State().channelPlay[static_cast<std::size_t>(channel)] = 0;
    }
}

void AudioMixer::Pause(long long handle) {
    long long channel = Owned(handle);
    if (channel == kMusicChannel) Mix_PauseMusic();
    else if (channel >= 0) Mix_Pause(static_cast<int>(channel));
}

void AudioMixer::Resume(long long handle) {
    long long channel = Owned(handle);
    if (channel == kMusicChannel) Mix_ResumeMusic();
    else if (channel >= 0) Mix_Resume(static_cast<int>(channel));
}

void AudioMixer::SetVolume(long long handle, float volume) {
    long long channel = Owned(handle);
    if (channel == kMusicChannel) Mix_VolumeMusic(MixVolume(volume));
    else if (channel >= 0) Mix_Volume(static_cast<int>(channel), MixVolume(volume));
}

void AudioMixer::Track(AudioSource* source) {
    auto& state = State();
    // A new generation means that Runtime::Reset dropped the hook and the sources of the old run
    // no longer count.
    if (state.hookGeneration != Runtime::Generation()) {
        state.hookGeneration = Runtime::Generation();
        state.tracked.clear();
        // Before Update, so that a clip that ended last frame no longer counts as playing.
        Runtime::AddHook(FramePhase::FrameStart, AdvanceAll, 100);
    }
    // A source listed twice would advance twice a frame and end its clip in half the time.
    for (const auto& weak : state.tracked)
        if (weak.lock().get() == source) return;
    state.tracked.push_back(std::static_pointer_cast<AudioSource>(source->shared_from_this()));
}

} // namespace engine::detail
