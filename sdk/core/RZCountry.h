#pragma once
#include <string>
#include <vector>

namespace sdk {

// One row of the country sheet: a country code by its ECountryCode name and the language name of
// that country. The member names are the sheet's column names: the asset is read by them.
struct RZCountryData {
    std::string countrycode;
    std::string country;
    std::string languagestips;
    std::string languages;

    const std::string& Countrycode() const { return countrycode; }
    void Countrycode(std::string value) { countrycode = std::move(value); }
    const std::string& Country() const { return country; }
    void Country(std::string value) { country = std::move(value); }
    const std::string& Languagestips() const { return languagestips; }
    void Languagestips(std::string value) { languagestips = std::move(value); }
    const std::string& Languages() const { return languages; }
    void Languages(std::string value) { languages = std::move(value); }

    template <class V> void Json(V& v) {
        v("countrycode", countrycode); v("country", country); v("languagestips", languagestips); v("languages", languages);
    }
};

// The country sheet, asset "RZCountry" (JSON). An asset without rows holds an empty list.
struct RZCountry {
    static constexpr const char* AssetPath = "RZCountry";

    std::string SheetName;
    std::string WorksheetName;
    std::vector<RZCountryData> dataArray;

    template <class V> void Json(V& v) { v("SheetName", SheetName); v("WorksheetName", WorksheetName); v("dataArray", dataArray); }
};

} // namespace sdk
