#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The records of the device service's coin accounts, read by field name.

// A coin type.
struct SceneAdSdkCoinConfig {
    std::string configName;
    std::string icon;
    std::string sysCode;
    int withdrawAble = 0;
    double convertCoin = 0;

    template <class V> void Json(V& v) {
        v("configName", configName); v("icon", icon); v("sysCode", sysCode); v("withdrawAble", withdrawAble);
        v("convertCoin", convertCoin);
    }
};

// The player's balance of one coin type.
struct SceneAdSdkCoinModel {
    double coin = 0;
    std::string sysCode;
    double totalAdd = 0;
    double convertCoin = 0;
    std::string balance;

    template <class V> void Json(V& v) {
        v("coin", coin); v("sysCode", sysCode); v("totalAdd", totalAdd); v("convertCoin", convertCoin);
        v("balance", balance);
    }
};

// One score operation.
struct SceneAdSdkCoinDetailModel {
    std::string backup;
    std::string requestNo;
    double beforeCoin = 0;
    double actualCoin = 0;
    double operateCoin = 0;

    template <class V> void Json(V& v) {
        v("backup", backup); v("requestNo", requestNo); v("beforeCoin", beforeCoin); v("actualCoin", actualCoin);
        v("operateCoin", operateCoin);
    }
};

// The answer of adding or subtracting score.
struct SceneAdSdkCreditsModel {
    double optCoin = 0;
    SceneAdSdkCoinConfig userCoin;
    SceneAdSdkCoinDetailModel userCoinDetail;

    template <class V> void Json(V& v) { v("optCoin", optCoin); v("userCoin", userCoin); v("userCoinDetail", userCoinDetail); }
};

// The six coin calls of the device service, their answers read into records. An answer is "0"
// (a failure) or "1|" and the record; it is cut at its first "|" only, so the record comes whole.
// Anything else (another first piece, "1" without a record, a record that cannot be read) is a
// failure too. Each call ends in at most one of its actions, which may be absent.
class ScoreSysModel {
public:
    using Fail = std::function<void()>;

    // The coin types, also kept in ScoreInfoSys::coinConfigArr.
    static void GetCoinConfigList(std::function<void(const std::vector<SceneAdSdkCoinConfig>&)> success, Fail fail);
    static void GetUserCoinInfo(const std::string& sysCode, std::function<void(const SceneAdSdkCoinModel&)> success,
                                Fail fail);
    // The answer's record as text, unread.
    static void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                       std::function<void(const std::string&)> success, Fail fail);
    static void GenerateCoinSysCode(const std::string& sysCode, std::function<void(const SceneAdSdkCoinConfig&)> success,
                                    Fail fail);
    // `coinCount` goes out in the invariant round-trip form, so the service reads the same number.
    static void AddUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                             double coinCount, std::function<void(const SceneAdSdkCreditsModel&)> success, Fail fail);
    static void SubUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                             double coinCount, std::function<void(const SceneAdSdkCreditsModel&)> success, Fail fail);

    // The answer's record text, or none when the answer is a failure.
    static std::optional<std::string> Record(const std::string& answer);
};

} // namespace sdk
