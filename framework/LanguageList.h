#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace fw {

// One row of the older language table: a key and its text in each of the seven languages.
struct Language {
    std::string key, en, cn, hant, ger, fran, jap, kor;
    template <class V>
    void Json(V& v) {
        v("key", key); v("en", en); v("cn", cn); v("hant", hant); v("ger", ger); v("fran", fran); v("jap", jap); v("kor", kor);
    }
};

// The table "tablecs/Language" ({"list": [rows]}), read once on first use through the scene's
// resources component. A missing, empty or unreadable table is an empty one (the last is logged).
class LanguageList {
public:
    static LanguageList& inst();
    // Forgets the table read: the next inst() reads it again (a fresh start between tests).
    static void ResetForTests();

    std::vector<Language> list;
    std::optional<nlohmann::json> data;  // a raw array of rows; read before list when set

    int DataCount() const;
    std::string key(int index) const { return Cell(index, &Language::key, "key"); }
    std::string en(int index) const { return Cell(index, &Language::en, "en"); }
    std::string cn(int index) const { return Cell(index, &Language::cn, "cn"); }
    std::string hant(int index) const { return Cell(index, &Language::hant, "hant"); }
    std::string ger(int index) const { return Cell(index, &Language::ger, "ger"); }
    std::string fran(int index) const { return Cell(index, &Language::fran, "fran"); }
    std::string jap(int index) const { return Cell(index, &Language::jap, "jap"); }
    std::string kor(int index) const { return Cell(index, &Language::kor, "kor"); }

    template <class V>
    void Json(V& v) { v("list", list); }

private:
    // Out-of-range indices and non-text cells give "".
    std::string Cell(int index, std::string Language::*member, const char* column) const;
};

} // namespace fw
