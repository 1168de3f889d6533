#pragma once
#include <string>
#include <vector>

namespace sdk {

// One row of the text sheet: a key and its text in each of the twelve languages. The member names
// are the sheet's column names (the asset is read by them); an empty cell shows an empty text.
struct RZLanguagesData {
    std::string key;
    std::string chinese;
    std::string english;
    std::string russian;
    std::string filipino;
    std::string korean;
    std::string malay;
    std::string portuguese;
    std::string japanese;
    std::string thai;
    std::string spanish;
    std::string indonesian;
    std::string vietnamese;

#define SDK_RZ_LANGUAGES_PROPERTY(Name, member) \
    const std::string& Name() const { return member; } \
    void Name(std::string value) { member = std::move(value); }
    SDK_RZ_LANGUAGES_PROPERTY(Key, key)
    SDK_RZ_LANGUAGES_PROPERTY(Chinese, chinese)
    SDK_RZ_LANGUAGES_PROPERTY(English, english)
    SDK_RZ_LANGUAGES_PROPERTY(Russian, russian)
    SDK_RZ_LANGUAGES_PROPERTY(Filipino, filipino)
    SDK_RZ_LANGUAGES_PROPERTY(Korean, korean)
    SDK_RZ_LANGUAGES_PROPERTY(Malay, malay)
    SDK_RZ_LANGUAGES_PROPERTY(Portuguese, portuguese)
    SDK_RZ_LANGUAGES_PROPERTY(Japanese, japanese)
    SDK_RZ_LANGUAGES_PROPERTY(Thai, thai)
    SDK_RZ_LANGUAGES_PROPERTY(Spanish, spanish)
    SDK_RZ_LANGUAGES_PROPERTY(Indonesian, indonesian)
    SDK_RZ_LANGUAGES_PROPERTY(Vietnamese, vietnamese)
#undef SDK_RZ_LANGUAGES_PROPERTY

    template <class V> void Json(V& v) {
        v("key", key); v("chinese", chinese); v("english", english); v("russian", russian); v("filipino", filipino);
        v("korean", korean); v("malay", malay); v("portuguese", portuguese); v("japanese", japanese); v("thai", thai);
        v("spanish", spanish); v("indonesian", indonesian); v("vietnamese", vietnamese);
    }
};

// The text sheet, asset "RZLanguages" (JSON). Keys are unique within the sheet.
struct RZLanguages {
    static constexpr const char* AssetPath = "RZLanguages";

    std::string SheetName;
    std::string WorksheetName;
    std::vector<RZLanguagesData> dataArray;

    template <class V> void Json(V& v) { v("SheetName", SheetName); v("WorksheetName", WorksheetName); v("dataArray", dataArray); }
};

} // namespace sdk
