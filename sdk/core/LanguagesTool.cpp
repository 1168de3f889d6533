/*
 * Holds the current country code and turns text keys into that country's wording. The code comes
 * from the stored number, from the system language or from a later device answer, and each such
 * change ends by invoking countryChanged so that labels read their text again. Init loads the
 * sheets and indexes the rows by key, while the column is picked only at lookup. The code and its
 * name are separate fields: the ChangeLanguages calls set both, the device answer only the code.
 */
#include "sdk/core/LanguagesTool.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/StringUtils.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/ConfigAsset.h"

#include <memory>
#include <optional>

namespace sdk {
namespace {

using Column = std::string RZLanguagesData::*;

// Returns a pointer to the member that holds the language, so one lookup serves every column.
// Several countries can share a column, as AR, MX and CO do with Spanish.
Column ColumnOf(ECountryCode code) {
    switch (code) {
    case ECountryCode::RU: return &RZLanguagesData::russian;
    case ECountryCode::PH: return &RZLanguagesData::filipino;
    case ECountryCode::KR: return &RZLanguagesData::korean;
    case ECountryCode::MY: return &RZLanguagesData::malay;
    case ECountryCode::BR: return &RZLanguagesData::portuguese;
    case ECountryCode::JP: return &RZLanguagesData::japanese;
    case ECountryCode::TH: return &RZLanguagesData::thai;
    case ECountryCode::AR:
    case ECountryCode::MX:
    case ECountryCode::CO: return &RZLanguagesData::spanish;
    case ECountryCode::ID: return &RZLanguagesData::indonesian;
    case ECountryCode::VN: return &RZLanguagesData::vietnamese;
    case ECountryCode::ZH: return &RZLanguagesData::chinese;
    default: return &RZLanguagesData::english;  // NONE, EN and numbers outside the enumeration
    }
}

// The system languages that name a country; every other one asks the device service.
std::optional<ECountryCode> CountryOf(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional: return ECountryCode::ZH;
    case SystemLanguage::Indonesian: return ECountryCode::ID;
    case SystemLanguage::Japanese: return ECountryCode::JP;
    case SystemLanguage::Korean: return ECountryCode::KR;
    case SystemLanguage::Portuguese: return ECountryCode::BR;
    case SystemLanguage::Russian: return ECountryCode::RU;
    // A system language carries no country here, so one stands for all its speakers; AR reads the
    // same column as MX and CO.
    case SystemLanguage::Spanish: return ECountryCode::AR;
    case SystemLanguage::Thai: return ECountryCode::TH;
    case SystemLanguage::Vietnamese: return ECountryCode::VN;
    default: return std::nullopt;
    }
}

// The function-local static exists from the first call, whatever the order of static
// initialisation. It is returned by reference so that Ins can fill it and ResetForTests can empty
// it.
std::unique_ptr<LanguagesTool>& RunsTool() {
    static std::unique_ptr<LanguagesTool> tool;
    return tool;
}

}  // namespace

LanguagesTool* LanguagesTool::Ins() {
    auto& tool = RunsTool();
    if (!tool) tool = std::make_unique<LanguagesTool>();
    return tool.get();
}

void LanguagesTool::ResetForTests() { RunsTool().reset(); }

LanguagesTool::LanguagesTool() {
    _thaiFont = engine::Font::Get(ThaiFontPath);
    if (_thaiFont->PrimaryFace() < 0)
        engine::Log::Warning(std::string("LanguagesTool: no font file for ") + ThaiFontPath +
                             "; Thai texts use the fallback fonts");
    _defaultFont = std::make_shared<engine::Font>("Arial");
    if (engine::PlayerPrefs::HasKey(LanguagesKey)) {
        // The stored number is not range-checked; one outside the enumeration reads the English
        // column through the default case of ColumnOf.
        _eCountryCode = static_cast<ECountryCode>(engine::PlayerPrefs::GetInt(LanguagesKey));
        _countryCode = ToString(_eCountryCode);
    } else {
        // Nothing is stored here, so the next start finds no key and follows the system language
        // again until a code is saved.
        ChangeLanguages(engine::Application::GetSystemLanguage(), false);
    }
    Init();
}

void LanguagesTool::ChangeLanguages(int index) {
    // Code and name are both set before the event, since listeners may read either one.
    _eCountryCode = static_cast<ECountryCode>(index);
    _countryCode = ToString(_eCountryCode);
    engine::PlayerPrefs::SetInt(LanguagesKey, index);
    engine::Log::Info("ChangeLanguages:" + _countryCode);
    countryChanged.Invoke();
}

void LanguagesTool::ChangeLanguages(engine::SystemLanguage language, bool isSave) {
    // When the device answers later, the lines below run with the code held so far. On a first run
    // that is NONE, so texts show in English until OnDeviceAnswer announces the change.
    if (auto country = CountryOf(language)) _eCountryCode = *country;
    else AskDevice();
    _countryCode = ToString(_eCountryCode);
    if (isSave) engine::PlayerPrefs::SetInt(LanguagesKey, static_cast<std::int32_t>(_eCountryCode));
    countryChanged.Invoke();
}

void LanguagesTool::AskDevice() {
    // alive_ is the only lasting owner of this pointer and dies with the tool, so lock() fails
    // afterwards and the answer is ignored.
    std::weak_ptr<LanguagesTool*> alive = alive_;
    PlatformUtil::GetInstance()->GetLanguagesAndCountry([alive](const std::string& answer) {
        if (auto self = alive.lock()) (*self)->OnDeviceAnswer(answer);
    });
}

void LanguagesTool::OnDeviceAnswer(const std::string& answer) {
    engine::Log::Info("GetLanguagesAndCountry:" + answer);
    // "ms-MY" gives MY by its first part, "en-PH" gives PH by its last, and "en-US" gives NONE,
    // which reads the English column. The language is tested first, so "ms-PH" gives MY.
    const auto parts = fw::StringUtils::Split(answer, '-');
    // Only the current code changes: the answer is neither stored nor given a name. Texts on
    // screen are told, so a first run's labels switch to the answer's language.
    if (parts.front() == "ms") _eCountryCode = ECountryCode::MY;
    else if (parts.back() == "PH") _eCountryCode = ECountryCode::PH;
    else _eCountryCode = ECountryCode::NONE;
    countryChanged.Invoke();
}

std::string LanguagesTool::GetTextByKey(const std::string& key) const {
    if (!_initSuccess) return "";
    const auto found = locations.find(key);
    if (found == locations.end()) return "";
    return GetLocationText(found->second);
}

std::string LanguagesTool::GetLocationText(const RZLanguagesData& location) const {
    // The column is chosen on each call, so a change of country needs no rebuilding of the key
    // map.
    return location.*ColumnOf(_eCountryCode);
}

std::string LanguagesTool::GetLanguages() const {
    // Rows are matched by name, not by code. After a device answer of PH the texts are Filipino,
    // but this still looks for the name set before it.
    if (rzCountry_)
        for (const auto& row : rzCountry_->dataArray)
            if (row.countrycode == _countryCode) return row.languages;
    return _defaultLanguages;
}

void LanguagesTool::DefaultFont(std::shared_ptr<engine::Font> font) {
    if (!_defaultFont) _defaultFont = std::move(font);
}

void LanguagesTool::Init() {
    if (_initSuccess) return;
    // A missing country sheet is not fatal: GetLanguages then returns its default, and the texts
    // still load.
    if (auto country = LoadConfigAsset<RZCountry>(RZCountry::AssetPath)) {
        rzCountry_ = std::make_shared<RZCountry>(std::move(*country));
    } else {
        engine::Log::Error("LanguagesTool: " + country.error());
    }
    auto languages = LoadConfigAsset<RZLanguages>(RZLanguages::AssetPath);
    if (!languages) {
        // Every text reads "" for the rest of the run; the pages still work, only without words.
        engine::Log::Error("LanguagesTool: " + languages.error());
        return;
    }
    rzLanguages_ = std::make_shared<RZLanguages>(std::move(*languages));
    // Only the text sheet decides success. After a failure the flag stays false, so another call
    // to Init tries both sheets again.
    _initSuccess = true;
    locations.clear();
    for (const auto& row : rzLanguages_->dataArray) {
        // A repeated key is a sheet fault: the first row stays, so adding rows at the end never
        // changes a text that was already there.
        if (!locations.emplace(row.key, row).second)
            engine::Log::Error(std::string(RZLanguages::AssetPath) + ": key \"" + row.key +
                               "\" appears again; the first row is kept");
    }
}

} // namespace sdk
