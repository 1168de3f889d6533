#pragma once
#include "framework/LanguageList.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The older seven-language text system: texts by key in the language of the device, from the table
// "tablecs/Language". It shares nothing with the country-based localisation of the SDK. Every
// operation sets it up first; the language is fixed then, and only a write of languageType (which
// nothing in the program does) changes it, re-texting every live LanguageComponent.
class LanguageManager {
public:
    enum class LanguageType { EN = 0, CN = 1, HANT = 2, GER = 3, FRAN = 4, JAP = 5, KOR = 6 };

    static constexpr const char* OnLanguageChangeKey = "OnLanguageChange";
    static const std::array<std::string, 7> languageTitle;

    static LanguageManager& inst();

    bool UseSystemLanguage = true;
    std::map<std::string, Language> languages;
    bool isInit = false;
    std::function<void()> OnLanguageChange;

    void Init();

    LanguageType languageType();
    // Stores the value under "_languageType", runs OnLanguageChange and dispatches "OnLanguageChange".
    void SetLanguageType(LanguageType type);

    std::string GetTxt(std::string_view key);
    std::string GetTxt(std::string_view key, LanguageType type);
    // Each title key in its own language, made once.
    const std::vector<std::string>& GetLanguageTitle();
    const std::vector<std::string>& GetLanguageTitleArray();
    std::optional<Language> GetLanguageDicItem(std::string_view key);

private:
    LanguageType languageType_ = LanguageType::EN;
    std::optional<std::vector<std::string>> titles_;
    std::optional<std::vector<std::string>> titleArray_;
};

} // namespace fw
