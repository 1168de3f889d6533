#pragma once
#include "engine/core/Event.h"
#include "engine/device/Application.h"
#include "engine/render/Font.h"
#include "sdk/core/ECountryCode.h"
#include "sdk/core/RZCountry.h"
#include "sdk/core/RZLanguages.h"

#include <map>
#include <memory>
#include <string>

namespace sdk {

// The localisation by country: the player's ECountryCode (stored by number under
// "languages_save_key") and the texts of the sheet "RZLanguages" in that country's column. No
// fall-back between columns: an empty cell is an empty text. Main thread only; every change of the
// current code is announced, so texts already on screen (LanguageText) follow a late device answer.
class LanguagesTool {
public:
    static constexpr const char* LanguagesKey = "languages_save_key";
    static constexpr const char* ThaiFontPath = "Res/Font/NotoSerifThai-Bold";

    // The tool of the run, made on first use. Main thread only.
    static LanguagesTool* Ins();
    // Forgets the run's tool: the next Ins() makes it again (a fresh start between tests).
    static void ResetForTests();
    // After every change of the current code, by any of the ChangeLanguages or the device's answer.
    static inline engine::Event<> countryChanged;

    // Creation: the stored code when there is one (even 0), else the system language unsaved;
    // then the sheets. The program uses Ins; tests may make their own.
    LanguagesTool();
    LanguagesTool(const LanguagesTool&) = delete;
    LanguagesTool& operator=(const LanguagesTool&) = delete;

    // Makes `index` the current code, stores it and logs "ChangeLanguages:" + its name.
    void ChangeLanguages(int index);
    // The country of a system language; a language outside the table (English included) asks the
    // device service, whose later answer changes the code but is never stored.
    void ChangeLanguages(engine::SystemLanguage language, bool isSave);

    // "" before the sheets loaded and for a key the sheet lacks.
    std::string GetTextByKey(const std::string& key) const;
    // The row's cell in the current country's column.
    std::string GetLocationText(const RZLanguagesData& location) const;
    ECountryCode GetCountryCode() const { return _eCountryCode; }
    // The current country, as the pages read it (the same value as GetCountryCode).
    ECountryCode eCountryCode() const { return _eCountryCode; }
    bool IsThai() const { return _eCountryCode == ECountryCode::TH; }
    // The `languages` cell of the country sheet's row for the current code's name; "English" without one.
    std::string GetLanguages() const;

    const std::shared_ptr<engine::Font>& ThaiFont() const { return _thaiFont; }
    const std::shared_ptr<engine::Font>& DefaultFont() const { return _defaultFont; }
    // Kept only when no default font is set.
    void DefaultFont(std::shared_ptr<engine::Font> font);

    const std::shared_ptr<RZCountry>& rzCountry() const { return rzCountry_; }
    void rzCountry(std::shared_ptr<RZCountry> sheet) { rzCountry_ = std::move(sheet); }
    const std::shared_ptr<RZLanguages>& rzLanguages() const { return rzLanguages_; }
    void rzLanguages(std::shared_ptr<RZLanguages> sheet) { rzLanguages_ = std::move(sheet); }

    // Loads both sheets and builds the key map; does nothing once it succeeded.
    void Init();
    bool InitSuccess() const { return _initSuccess; }
    // The name of the code as the ChangeLanguages operations last set it ("NONE" at first).
    const std::string& CountryCodeName() const { return _countryCode; }

private:
    void AskDevice();
    void OnDeviceAnswer(const std::string& answer);

    bool _initSuccess = false;
    std::string _countryCode = "NONE";
    std::string _defaultLanguages = "English";
    ECountryCode _eCountryCode = ECountryCode::NONE;
    std::shared_ptr<engine::Font> _thaiFont;
    std::shared_ptr<engine::Font> _defaultFont;
    std::shared_ptr<RZCountry> rzCountry_;
    std::shared_ptr<RZLanguages> rzLanguages_;
    std::map<std::string, RZLanguagesData, std::less<>> locations;
    // The device's answer may come after this tool is gone (a test's own tool): it checks this first.
    std::shared_ptr<LanguagesTool*> alive_ = std::make_shared<LanguagesTool*>(this);
};

} // namespace sdk
