/*
 * Holds the current language and the rows by key, and looks texts up in them. The lookups and
 * SetLanguageType run Init first, so the table is loaded on first need without an explicit
 * start-up call. A language change is stored, saved to the preferences and then announced, first
 * through the callback and then on the event bus.
 */
#include "framework/LanguageManager.h"

#include "engine/core/Callback.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/EventDispatcher.h"
#include "framework/LanguageChecker.h"

namespace fw {

// Each entry is also a table key, and its position is cast to LanguageType in GetLanguageTitle, so
// the order here must follow the enum's values.
const std::array<std::string, 7> LanguageManager::languageTitle = {"English", "CN", "HANT", "GER", "FRAN", "JAP", "KOR"};

LanguageManager& LanguageManager::inst() {
    static LanguageManager manager;
    return manager;
}

void LanguageManager::Init() {
    if (isInit) return;
    isInit = true;
    if (UseSystemLanguage) {
        LanguageChecker::inst().Init();
        languageType_ = LanguageChecker::inst().lt;
    }
    // Later rows replace earlier ones with the same key. Only the typed list is read here, not the
    // raw data form.
    for (const auto& row : LanguageList::inst().list) languages[row.key] = row;
}

LanguageManager::LanguageType LanguageManager::languageType() {
    Init();
    return languageType_;
}

void LanguageManager::SetLanguageType(LanguageType type) {
    // Must come before the assignment: otherwise the first lookup afterwards would run Init and
    // could overwrite the chosen type with the system language.
    Init();
    languageType_ = type;
    engine::PlayerPrefs::SetInt("_languageType", static_cast<int>(type));
    // Listeners run after the new type is stored, so a GetTxt call made from one of them already
    // returns the new language.
    engine::InvokeCallback(OnLanguageChange);
    EventDispatcher::Dispatch(OnLanguageChangeKey);
}

std::string LanguageManager::GetTxt(std::string_view key) { return GetTxt(key, languageType()); }

std::string LanguageManager::GetTxt(std::string_view key, LanguageType type) {
    Init();
    if (key.empty()) {
        engine::Log::Error("string.IsNullOrEmpty (key)");
        return "";
    }
    auto it = languages.find(std::string(key));
    if (it == languages.end()) {
        engine::Log::Error("没有对应语言,key=" + std::string(key));
        // An unknown key is logged and shown as itself, whereas an empty key gives empty text.
        return std::string(key);
    }
    const Language& row = it->second;
    switch (type) {
    case LanguageType::CN: return row.cn;
    case LanguageType::HANT: return row.hant;
    case LanguageType::GER: return row.ger;
    case LanguageType::FRAN: return row.fran;
    case LanguageType::JAP: return row.jap;
    case LanguageType::KOR: return row.kor;
    default: return row.en;
    }
}

const std::vector<std::string>& LanguageManager::GetLanguageTitle() {
    Init();
    if (!titles_) {
        titles_.emplace();
        // Each title is looked up in its own language, for example position 1 reads key "CN" with
        // type 1. The result therefore does not depend on the current language and stays cached
        // across changes.
        for (size_t i = 0; i < languageTitle.size(); ++i)
            titles_->push_back(GetTxt(languageTitle[i], static_cast<LanguageType>(i)));
    }
    return *titles_;
}

const std::vector<std::string>& LanguageManager::GetLanguageTitleArray() {
    // Keeps its own copy, made on the first call, apart from the list GetLanguageTitle returns.
    if (!titleArray_) titleArray_ = GetLanguageTitle();
    return *titleArray_;
}

std::optional<Language> LanguageManager::GetLanguageDicItem(std::string_view key) {
    Init();
    auto it = languages.find(std::string(key));
    // Unlike GetTxt, a missing key is neither logged nor replaced by the key; the caller gets an
    // empty optional.
    if (it == languages.end()) return std::nullopt;
    return it->second;
}

} // namespace fw
