/*
 * Turns an effect or music value into a name from the fixed tables, and the name into a clip.
 * Effects and music share the one map of the current SoundComponent, keyed by bare name. Without
 * that component a lookup gives null and stores nothing.
 */
#include "framework/SoundClassify.h"

#include "framework/CurrentGameName.h"
#include "framework/ResourcesComponent.h"
#include "framework/SoundComponent.h"
#include "framework/UtilsCollections.h"

namespace fw {
namespace {

std::shared_ptr<engine::AudioClip> ClipNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    SoundComponent* sound = SoundComponent::Instance.Get();
    if (!sound) return nullptr;
    auto& clips = sound->audioClipDic;
    // Presence decides, not the value: a stored null is returned as the answer.
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    ResourcesComponent* resources = ResourcesComponent::Instance();
    auto clip = resources ? resources->Load<engine::AudioClip>("AudioClip/" + CurrentGameName + "/" + name) : nullptr;
    clips[name] = clip;  // a miss too: the folder is not asked again in this scene
    return clip;
}

}  // namespace

std::string SoundClassify::SeName(SeType seType) {
    // RefreshProp is 3 and gives "refreshProp", whose case differs from the enumerator's; None is
    // 9999, past the ten entries, and ends as the empty text.
    const char* name = UtilsCollections::GetByIndex(SeNames, static_cast<int>(seType));
    return name ? name : "";
}

std::string SoundClassify::BGMName(BGMType bgmType) {
    const char* name = UtilsCollections::GetByIndex(BGMNames, static_cast<int>(bgmType));
    return name ? name : "";
}

std::shared_ptr<engine::AudioClip> SoundClassify::GetSe(SeType seType) { return ClipNamed(SeName(seType)); }
std::shared_ptr<engine::AudioClip> SoundClassify::GetBGM(BGMType bgmType) { return ClipNamed(BGMName(bgmType)); }
bool SoundClassify::IsCannotDelaySe(SeType) { return false; }

} // namespace fw
