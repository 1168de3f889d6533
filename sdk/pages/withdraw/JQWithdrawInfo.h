#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// The kinds of payout. Their names travel to the servers as `businessCode` and `sysCode`: never
// rename a value or change a number.
enum class JQWithdrawType : std::int32_t {
    invitation = 0, daily_task = 1, new_user_envelope = 2, ad_rebate = 3, bonus_pool = 4, newcomer_task = 5,
    daily_bonus = 6, old_invited = 7, new_lucky_wheel = 8, coin_wall = 9, custom_withdraw = 10,
};
std::string ToString(JQWithdrawType type);
std::optional<JQWithdrawType> JQWithdrawTypeFromName(std::string_view name);

// One withdrawal request, built by the paying page and shared with the withdrawal pages, which
// write the resolved amount, id and wallet type into it.
struct JQWithdrawInfo {
    double amount = 0;
    JQWithdrawType type = JQWithdrawType::invitation;
    int id = 1;
    std::string withdrawType;
    std::string payIcon;
};

// One amount of the withdraw list; status 1 may be withdrawn now.
struct WithdrawAmount {
    double amount = 0;
    int id = 0;
    int status = 0;
    template <class V> void Json(V& v) { v("amount", amount); v("id", id); v("status", status); }
};

struct RZData_WithdrawInfo {
    std::string businessCode;
    std::vector<WithdrawAmount> amounts;
    template <class V> void Json(V& v) { v("businessCode", businessCode); v("amounts", amounts); }
};

// The payee of a bound account. Personal data: never logged in the clear.
struct JQWithdrawUserInfo {
    std::string payeeName;
    std::string payeeAccount;
    template <class V> void Json(V& v) { v("payeeName", payeeName); v("payeeAccount", payeeAccount); }
};

struct JQAccountInfo {
    std::string withdrawType;
    JQWithdrawUserInfo exts;
    template <class V> void Json(V& v) { v("withdrawType", withdrawType); v("exts", exts); }
};

// One eCPM band of the new-user envelope.
struct JQNewUserEcpmItem {
    double minECPM = 0;
    double maxECPM = 0;
    int canTake = 0;
    int id = 0;
    template <class V> void Json(V& v) { v("minECPM", minECPM); v("maxECPM", maxECPM); v("canTake", canTake); v("id", id); }
};

// The new-user envelope; rewardType 1 is cash, 2 a non-cash envelope that no withdrawal pays.
struct JQNewUserAmount {
    double cash = 0;
    std::string currency;
    std::string withdrawType;
    std::string withdrawTypeIcon;
    int video = 0;
    int rewardType = 0;
    std::vector<JQNewUserEcpmItem> ecpmItems;
    template <class V> void Json(V& v) {
        v("cash", cash); v("currency", currency); v("withdrawType", withdrawType); v("withdrawTypeIcon", withdrawTypeIcon);
        v("video", video); v("rewardType", rewardType); v("ecpmItems", ecpmItems);
    }
};

// One past withdrawal as the pay service lists it.
struct JQInvitationAdWithdrawRecord_beanList {
    std::string amount;
    int autoCheckStatus = 0;
    std::string ctime;
    int manualCheckStatus = 0;
    std::string remark;
    int rewardType = 0;
    std::string transferRemark;
    int transferStatus = 0;
    std::string transferTime;
    std::string withdrawType;
    template <class V> void Json(V& v) {
        v("amount", amount); v("autoCheckStatus", autoCheckStatus); v("ctime", ctime);
        v("manualCheckStatus", manualCheckStatus); v("remark", remark); v("rewardType", rewardType);
        v("transferRemark", transferRemark); v("transferStatus", transferStatus); v("transferTime", transferTime);
        v("withdrawType", withdrawType);
    }
};

struct JQInvitationAdWithdrawRecord {
    std::string amountTotal;
    std::vector<JQInvitationAdWithdrawRecord_beanList> beanList;
    std::string currency;
    std::string symbol;
    template <class V> void Json(V& v) {
        v("amountTotal", amountTotal); v("beanList", beanList); v("currency", currency); v("symbol", symbol);
    }
};

// Records of an older points-withdrawal list that no request fills.
struct RZWithdrawInfo {
    int id = 0;
    double amount = 0;
    template <class V> void Json(V& v) { v("id", id); v("amount", amount); }
};

struct RZWithdrawListData {
    double userPoints = 0;
    double exchangeRate = 0;
    std::vector<RZWithdrawInfo> amazonPointsWithdrawList, cashAppPointsWithdrawList, pointsWithdrawList,
        paypalPointsWithdrawList;
    template <class V> void Json(V& v) {
        v("userPoints", userPoints); v("exchangeRate", exchangeRate);
        v("amazonPointsWithdrawList", amazonPointsWithdrawList); v("cashAppPointsWithdrawList", cashAppPointsWithdrawList);
        v("pointsWithdrawList", pointsWithdrawList); v("paypalPointsWithdrawList", paypalPointsWithdrawList);
    }
};

} // namespace sdk
