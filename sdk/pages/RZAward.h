#pragma once
#include <string>

namespace sdk {

// One prize of a reward answer of the game service (the slot's symbols, the settlement page's
// award, the sign-in days), read by field name.
struct RZAward {
    std::string id;
    std::string sysCode;  // the currency's system code
    std::string sysName;
    std::string sysIcon;  // icon URL
    std::string coinCode;
    std::string coinRuleName;
    double amount = 0;
    int doubles = 0;  // 1: may be doubled

    template <class V> void Json(V& v) {
        v("id", id); v("sysCode", sysCode); v("sysName", sysName); v("sysIcon", sysIcon); v("coinCode", coinCode);
        v("coinRuleName", coinRuleName); v("amount", amount); v("doubles", doubles);
    }
};

} // namespace sdk
