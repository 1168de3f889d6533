#pragma once
#include "framework/LanguageManager.h"

namespace fw {

// Picks the older language system's language from the device's system language.
class LanguageChecker {
public:
    static LanguageChecker& inst();

    LanguageManager::LanguageType lt = LanguageManager::LanguageType::EN;

    void Init();
};

} // namespace fw
