#pragma once
#include "sdk/core/ECountryCode.h"

namespace sdk {

// Stand-in until the localisation arrives: the current country, changed and stored as the real one
// does. The real localisation replaces this class in place with the same names.
class LanguagesTool {
public:
    static constexpr const char* LanguagesKey = "languages_save_key";

    static LanguagesTool* Ins();

    ECountryCode GetCountryCode() const { return eCountryCode_; }
    void ChangeLanguages(int index);

private:
    ECountryCode eCountryCode_ = ECountryCode::NONE;
};

} // namespace sdk
