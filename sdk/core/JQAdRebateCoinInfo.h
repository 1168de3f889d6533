#pragma once
#include <cstdint>

namespace sdk {

// The bonus pool's coin information (the `data` of "/api/ad_rebate/coin_info"). The score store
// keeps the last one as the player's coin information; member names are the server's, spelling
// included.
struct JQAdRebateCoinInfo {
    double coin = 0;
    // 1 once yesterday's bonus has been withdrawn.
    int take = 0;
    double todayBonus = 0;
    double yesterdayBonus = 0;
    // The least cash that may be withdrawn, in the account currency.
    double minAmount = 0;
    double maxAmminAmountount = 0;
    // Bonus units per unit of cash.
    int rate = 0;
    // The server's clock, seconds since 1970.
    std::int64_t curTime = 0;
    // 1: days follow the device's time zone; otherwise the server's (UTC).
    int isLocalZone = 0;

    template <class V> void Json(V& v) {
        v("coin", coin); v("take", take); v("todayBonus", todayBonus); v("yesterdayBonus", yesterdayBonus);
        v("minAmount", minAmount); v("maxAmminAmountount", maxAmminAmountount); v("rate", rate);
        v("curTime", curTime); v("isLocalZone", isLocalZone);
    }
};

} // namespace sdk
