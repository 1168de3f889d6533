#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

// The SDK pages' sounds: effects by SoundName name from the resource map, each on a free effect player
// that a game-clock timer hands back when the clip ends, and one music player. One per run: a second
// object removes itself; the first survives scene loads.
class AudioManager : public engine::Behaviour {
public:
    static inline engine::Ref<AudioManager> Instance;
    static constexpr const char* LoopAudioPlayerName = "LoopSound";

    std::map<std::string, std::shared_ptr<engine::AudioClip>> audioClipDic;
    std::vector<engine::Ref<engine::AudioSource>> audioSourceArr;  // free effect players
    std::map<std::int64_t, int> audioTimeDic;                      // playing player's id -> timer id
    engine::Ref<engine::AudioSource> lastAudioSource;
    engine::Ref<engine::AudioSource> BGMAudioSource;

    // Plays the effect once; nothing when no clip has that name.
    void SoundPlay(const std::string& audioname, float volume = 1.0f);
    void SoundPause(const std::string& name);
    void SoundAllPause();
    void SoundStop(const std::string& name);
    void SoundClear();
    void BGMPlay(const std::string& name, float volume = 1.0f, bool isLoop = true);
    void BGMStop();
    void BGMPause();
    void BGMUnPause();
    void BGMReplay();
    void BGMSetVolume(float volume);

protected:
    void Awake() override;

private:
    std::shared_ptr<engine::AudioClip> Clip(const std::string& name);
    std::vector<engine::Ref<engine::AudioSource>> players_;  // every effect player made
};

} // namespace sdk
