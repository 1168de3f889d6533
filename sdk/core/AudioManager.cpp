/*
 * Plays short effects through reusable AudioSource players and music through a separate player
 * created for each track. SoundPlay resolves a name to a cached clip, takes a free player or
 * creates one, and starts a timer whose callback puts that player back on the free list. A playing
 * effect has an entry in audioTimeDic, so stopping or clearing has to cancel its timer as well as
 * destroy its object. The name of a player's game object is the key by which SoundStop finds it.
 */
#include "sdk/core/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "sdk/core/SDKResConfig.h"
#include "sdk/core/TimerManager.h"

namespace sdk {

void AudioManager::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    Instance = this;
    engine::Object::DontDestroyOnLoad(GetGameObject());
}

std::shared_ptr<engine::AudioClip> AudioManager::Clip(const std::string& name) {
    if (auto it = audioClipDic.find(name); it != audioClipDic.end()) return it->second;
    const SDKResConfig* config = SDKResConfig::Instance();
    if (!config) return nullptr;
    for (const auto& entry : config->audioConfig) {
        if (ToString(entry.name) != name) continue;
        auto clip = engine::Resources::Load<engine::AudioClip>(entry.clip);
        // Only a successful load is cached, so a clip that failed to load is tried again on the
        // next call.
        if (clip) audioClipDic[name] = clip;
        return clip;
    }
    return nullptr;
}

void AudioManager::SoundPlay(const std::string& audioname, float volume) {
    auto clip = Clip(audioname);
    if (!clip) return;
    engine::AudioSource* player = nullptr;
    // A free player may have been destroyed since it was handed back; such dead references are
    // popped and dropped until a live one turns up or the list is empty.
    while (!audioSourceArr.empty() && !player) {
        player = audioSourceArr.back().Get();
        audioSourceArr.pop_back();
    }
    if (!player) {
        auto* object = engine::GameObject::Create(audioname, GetGameObject());
        player = object->AddComponent<engine::AudioSource>();
        player->SetPlayOnAwake(false);
        players_.push_back(player);
    }
    // The id is copied into the callback so that the audioTimeDic entry can be erased even when
    // the player itself is gone by then.
    const std::int64_t id = player->GetInstanceID();
    auto self = engine::Ref<AudioManager>(this);
    engine::Ref<engine::AudioSource> playerRef(player);
    const int timer = TimerManager::Instance()->CallActionDelta(
        [self, playerRef, id] {
            auto* manager = self.Get();
            if (!manager) return;
            manager->audioTimeDic.erase(id);
            if (playerRef) manager->audioSourceArr.push_back(playerRef);
        },
        clip->Length(), 1);
    audioTimeDic[id] = timer;
    // A reused player still carries the name of its previous effect; without the renaming
    // SoundStop would miss it.
    player->GetGameObject()->SetName(audioname);
    player->SetPitch(1);
    player->SetVolume(volume);
    player->SetClip(clip);
    player->Play();
    lastAudioSource = player;
}

void AudioManager::SoundPause(const std::string&) {
    if (auto* player = lastAudioSource.Get()) player->Pause();
}

void AudioManager::SoundAllPause() {
    for (auto* player : GetGameObject()->GetComponentsInChildren<engine::AudioSource>(true)) player->Pause();
}

void AudioManager::SoundStop(const std::string& name) {
    // Idle players keep the name of their last effect, so they match here too and are destroyed
    // along with the playing ones.
    for (auto& ref : players_) {
        auto* player = ref.Get();
        if (!player || player->GetGameObject()->Name() != name) continue;
        if (auto it = audioTimeDic.find(player->GetInstanceID()); it != audioTimeDic.end()) {
            TimerManager::Instance()->DeleteTimer(it->second);
            audioTimeDic.erase(it);
        }
        engine::Object::Destroy(player->GetGameObject());
    }
    std::erase_if(players_, [&](const auto& ref) { return !ref || ref->GetGameObject()->Name() == name; });
    std::erase_if(audioSourceArr, [&](const auto& ref) { return !ref || ref->GetGameObject()->Name() == name; });
}

void AudioManager::SoundClear() {
    // Timers go first, so that none fires later for a player destroyed below.
    for (const auto& [id, timer] : audioTimeDic) TimerManager::Instance()->DeleteTimer(timer);
    audioTimeDic.clear();
    for (auto& ref : players_)
        if (auto* player = ref.Get()) engine::Object::Destroy(player->GetGameObject());
    players_.clear();
    audioSourceArr.clear();
    audioClipDic.clear();
}

void AudioManager::BGMPlay(const std::string& name, float volume, bool isLoop) {
    // The old music stops before the lookup, so an unknown name leaves silence rather than the
    // previous track.
    BGMStop();
    auto clip = Clip(name);
    if (!clip) return;
    auto* object = engine::GameObject::Create(isLoop ? LoopAudioPlayerName : "BGMSound", GetGameObject());
    auto* player = object->AddComponent<engine::AudioSource>();
    player->SetPlayOnAwake(false);
    player->SetLoop(isLoop);
    player->SetVolume(volume);
    player->SetClip(clip);
    player->Play();
    BGMAudioSource = player;
}

void AudioManager::BGMStop() {
    if (auto* player = BGMAudioSource.Get()) engine::Object::Destroy(player->GetGameObject());
    BGMAudioSource.Reset();
}

void AudioManager::BGMPause() {
    if (auto* player = BGMAudioSource.Get()) player->Pause();
}
void AudioManager::BGMUnPause() {
    if (auto* player = BGMAudioSource.Get()) player->UnPause();
}
void AudioManager::BGMReplay() {
    if (auto* player = BGMAudioSource.Get()) {
        player->Stop();
        player->Play();
    }
}
void AudioManager::BGMSetVolume(float volume) {
    if (auto* player = BGMAudioSource.Get()) player->SetVolume(volume);
}

} // namespace sdk
