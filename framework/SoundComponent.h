#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/IComponent.h"
#include "framework/SoundClassify.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw {

// The scene's sound: background music on one looping source and short effects on a pool of sources
// that grows as effects overlap (sources are never removed), with the player's two switches kept in
// Data ("Sound" for effects, "Music" for music). Dies with its scene, and with it sources and clips.
class SoundComponent : public IComponent {
public:
    using SeType = SoundClassify::SeType;
    using BGMType = SoundClassify::BGMType;

    // The component set up last.
    static inline engine::Ref<SoundComponent> Instance;

    // Becomes Instance with an empty pool, reads both switches from Data and adds the looping music
    // source. The component runs it with false when it is set up.
    void Init(bool _IsOneToggle);

    bool IsOneToggle = false;
    bool isOpenSe = true;
    bool isOpenBGM = true;
    engine::Ref<engine::AudioSource> bgm;
    std::vector<engine::Ref<engine::AudioSource>> ses;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> audioClipDic;
    BGMType _type = BGMType::BGM1;

    bool IsOpenSe() const { return isOpenSe; }
    // Stores and saves the switch; with one toggle for both it also starts or stops the remembered
    // music, otherwise it stops every playing effect.
    void SetIsOpenSe(bool value);
    bool IsOpenBGM() const { return IsOneToggle ? isOpenSe : isOpenBGM; }
    void SetIsOpenBGM(bool value);

    // Effects. The games pass volume 1. Nothing for None.
    void PlaySe(SeType seType, float volume);
    // The source used, or null while effects are off.
    engine::AudioSource* PlaySe(std::shared_ptr<engine::AudioClip> clip);
    void PlayLoopSe(SeType seType);
    void PlayLoopSe(std::shared_ptr<engine::AudioClip> clip);
    void StopLoopSe(SeType seType);
    void StopAllSe();

    // Music.
    void PlayBgm(BGMType bgmType);
    void PlayBgmPrev() { PlayBgm(_type); }
    // Plays the music's clip whatever the switches say, without remembering it.
    void GetPlayBgmClip(BGMType bgmType);
    void StopBgm();
    void onBossAudio() {}

protected:
    void Awake() override;

private:
    engine::AudioSource* FreeSource(std::shared_ptr<engine::AudioClip> clip, bool loop);
};

} // namespace fw
