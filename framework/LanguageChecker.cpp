/*
 * Maps the device's system language to one of the older language types and keeps the result in lt.
 * Until Init runs, lt holds its English default, so Init has to come before reading it.
 */
#include "framework/LanguageChecker.h"

#include "engine/device/Application.h"

namespace fw {

LanguageChecker& LanguageChecker::inst() {
    static LanguageChecker checker;
    return checker;
}

void LanguageChecker::Init() {
    using engine::SystemLanguage;
    using Type = LanguageManager::LanguageType;
    switch (engine::Application::GetSystemLanguage()) {
    case SystemLanguage::Chinese:
    // Plain Chinese shares the simplified case; only the explicitly traditional setting selects
    // HANT.
    case SystemLanguage::ChineseSimplified: lt = Type::CN; break;
    case SystemLanguage::ChineseTraditional: lt = Type::HANT; break;
    case SystemLanguage::German: lt = Type::GER; break;
    case SystemLanguage::French: lt = Type::FRAN; break;
    case SystemLanguage::Japanese: lt = Type::JAP; break;
    case SystemLanguage::Korean: lt = Type::KOR; break;
    // Assigned even though it is the default, so a repeated Init does not keep an earlier result.
    default: lt = Type::EN; break;
    }
}

} // namespace fw
