#include "sdk/core/LanguagesTool.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace sdk {

LanguagesTool* LanguagesTool::Ins() {
    static LanguagesTool tool;
    return &tool;
}

void LanguagesTool::ChangeLanguages(int index) {
    eCountryCode_ = static_cast<ECountryCode>(index);
    engine::PlayerPrefs::SetInt(LanguagesKey, index);
    engine::Log::Info("ChangeLanguages:" + ToString(eCountryCode_));
}

} // namespace sdk
