/*
 * Plays music on one source and effects on a pool, under switches that Init reads from Data and
 * the setters write back. Effects asked for by value get their clip from SoundClassify and their
 * source from FreeSource. PlayBgm records the requested music in _type, which the setters replay
 * when music is switched on. With IsOneToggle set, isOpenSe rules both.
 */
#include "framework/SoundComponent.h"

#include "engine/core/GameObject.h"
#include "framework/Data.h"

namespace fw {

void SoundComponent::Awake() { Init(false); }

void SoundComponent::Init(bool _IsOneToggle) {
    Instance = engine::Ref<SoundComponent>(this);
    ses.clear();
    IsOneToggle = _IsOneToggle;
    isOpenSe = Data::Sound() == 1;
    isOpenBGM = Data::Music() == 1;
    // Running Init again keeps a live music source, so no second one is added beside it.
    if (!bgm) {
        auto* source = GetGameObject()->AddComponent<engine::AudioSource>();
        source->SetLoop(true);
        bgm = engine::Ref<engine::AudioSource>(source);
    }
}

void SoundComponent::SetIsOpenSe(bool value) {
    // Set before PlayBgm, which with one toggle reads isOpenSe through IsOpenBGM and would
    // otherwise not start.
    isOpenSe = value;
    Data::SetSound(value ? 1 : 0);
    if (IsOneToggle) {
        if (value) PlayBgm(_type);
        else StopBgm();
    } else {
        StopAllSe();
    }
}

void SoundComponent::SetIsOpenBGM(bool value) {
    if (IsOneToggle) {
        // This path saves only the effects switch; isOpenBGM and its stored value stay as they
        // were.
        SetIsOpenSe(value);
        return;
    }
    isOpenBGM = value;
    Data::SetMusic(value ? 1 : 0);
    if (value) PlayBgm(_type);
    else StopBgm();
}

engine::AudioSource* SoundComponent::FreeSource(std::shared_ptr<engine::AudioClip> clip, bool loop) {
    engine::AudioSource* source = nullptr;
    for (const auto& s : ses)
        if (auto* candidate = s.Get(); candidate && !candidate->IsPlaying()) {
            source = candidate;
            break;
        }
    if (!source) {  // every source busy: the pool grows by one, at full volume
        source = GetGameObject()->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        ses.push_back(engine::Ref<engine::AudioSource>(source));
    }
    source->SetClip(std::move(clip));
    // Set on every use, since a reused source may still carry the flag of its last effect.
    source->SetLoop(loop);
    source->Play();
    return source;
}

void SoundComponent::PlaySe(SeType seType, float volume) {
    if (seType == SeType::None) return;
    // The clip is looked up before the switch is tested, so it may be loaded even while effects
    // are off.
    if (engine::AudioSource* used = PlaySe(SoundClassify::GetSe(seType))) used->SetVolume(volume);
}

engine::AudioSource* SoundComponent::PlaySe(std::shared_ptr<engine::AudioClip> clip) {
    if (!isOpenSe) return nullptr;
    return FreeSource(std::move(clip), false);
}

void SoundComponent::PlayLoopSe(SeType seType) {
    if (seType == SeType::None || !isOpenSe) return;
    PlayLoopSe(SoundClassify::GetSe(seType));
}

void SoundComponent::PlayLoopSe(std::shared_ptr<engine::AudioClip> clip) {
    if (!isOpenSe) return;
    FreeSource(std::move(clip), true);
}

void SoundComponent::StopLoopSe(SeType seType) {
    if (seType == SeType::None || !isOpenSe) return;
    auto clip = SoundClassify::GetSe(seType);
    // One call stops one source: two loops of the same clip take two calls.
    for (const auto& s : ses)
        if (auto* source = s.Get(); source && source->IsPlaying() && source->Clip() == clip) {
            source->Stop();
            return;
        }
}

void SoundComponent::StopAllSe() {
    for (const auto& s : ses)
        if (auto* source = s.Get(); source && source->IsPlaying()) source->Stop();
}

void SoundComponent::PlayBgm(BGMType bgmType) {
    // Remembered even while music is off, so switching it on later starts the music asked for
    // last.
    _type = bgmType;
    if (!IsOpenBGM()) return;
    auto clip = SoundClassify::GetBGM(bgmType);
    engine::AudioSource* music = bgm.Get();
    if (!clip || !music) return;  // a missing clip leaves the music as it was
    music->SetClip(clip);
    if (!music->IsPlaying()) music->Play();
    music->SetVolume(1);
}

void SoundComponent::GetPlayBgmClip(BGMType bgmType) {
    engine::AudioSource* music = bgm.Get();
    if (!music) return;
    music->SetClip(SoundClassify::GetBGM(bgmType));
    music->Play();
}

void SoundComponent::StopBgm() {
    if (engine::AudioSource* music = bgm.Get()) {
        music->Stop();
        music->SetVolume(0);
    }
}

} // namespace fw
