/*
 * Looks up texts and sound settings for the views, with a fallback when the language tool or the
 * sound component does not exist.
 */
#include "games/shell/ViewParts.h"

#include "framework/Data.h"
#include "framework/SoundComponent.h"
#include "sdk/core/LanguagesTool.h"

namespace games {

std::string Tr(const std::string& key) {
    auto* tool = sdk::LanguagesTool::Ins();
    return tool ? tool->GetTextByKey(key) : std::string();
}

bool EffectsOn() {
    auto* sound = fw::SoundComponent::Instance.Get();
    return sound ? sound->IsOpenSe() : fw::Data::Sound() != 0;
}

void FlipSoundSwitches() {
    auto* sound = fw::SoundComponent::Instance.Get();
    if (!sound) return;
    // With effects on and music off, one flip turns both off.
    const bool on = !sound->IsOpenSe();
    sound->SetIsOpenSe(on);
    sound->SetIsOpenBGM(on);
}

} // namespace games
