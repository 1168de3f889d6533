#pragma once
#include "sdk/pages/RZAward.h"
#include "sdk/pages/RZSlotConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The reward answers of the game service, read by field name: an award it granted, the balance
// after it and the advert rules of the answer, with one variant per page that adds its `config`.

// The player's balance of one currency after an award.
struct RZUserCoin {
    std::string sysCode;
    std::string prdId;
    std::string deviceId;
    double coin = 0;
    double totalAdd = 0;

    template <class V> void Json(V& v) {
        v("sysCode", sysCode); v("prdId", prdId); v("deviceId", deviceId); v("coin", coin); v("totalAdd", totalAdd);
    }
};

// The advert rules that come with an award.
struct RZAds {
    int levelMax = 1;
    int levelMaxPerRound = 1;
    int currentLevel = 0;
    int video = 1;
    int interstitial = 0;  // 1: an interstitial when the page closes undoubled
    int countdown = 0;
    int lockInterval = 0;

    template <class V> void Json(V& v) {
        v("levelMax", levelMax); v("levelMaxPerRound", levelMaxPerRound); v("currentLevel", currentLevel);
        v("video", video); v("interstitial", interstitial); v("countdown", countdown); v("lockInterval", lockInterval);
    }
};

struct RZDataCommon {
    RZAward award;
    RZUserCoin userCoin;
    std::optional<RZAds> ads;

    template <class V> void Json(V& v) { v("award", award); v("userCoin", userCoin); v("ads", ads); }
};

// The answer of a doubling: the extra award and the balance after it.
struct RZDataDouble {
    RZAward award;
    RZUserCoin userCoin;

    template <class V> void Json(V& v) { v("award", award); v("userCoin", userCoin); }
};

struct RZAchievementConfig {
    std::vector<int> scores;
    template <class V> void Json(V& v) { v("scores", scores); }
};
struct RZSignConfig {
    int currentDay = 0;
    int checkedToday = 0;
    std::vector<RZAward> awards;
    template <class V> void Json(V& v) { v("currentDay", currentDay); v("checkedToday", checkedToday); v("awards", awards); }
};
struct RZTurntableConfig {
    std::vector<RZAward> awards;
    template <class V> void Json(V& v) { v("awards", awards); }
};
struct RZBoxConfig : RZDataCommon {
    int firstTimes = 0;
    template <class V> void Json(V& v) { RZDataCommon::Json(v); v("firstTimes", firstTimes); }
};

// A page's answer: the common answer plus its configuration.
template <class Config>
struct RZDataWithConfig : RZDataCommon {
    Config config;
    template <class V> void Json(V& v) { RZDataCommon::Json(v); v("config", config); }
};
using RZData_Achievement = RZDataWithConfig<RZAchievementConfig>;
using RZData_Slot = RZDataWithConfig<RZSlotConfig>;
using RZData_Sign = RZDataWithConfig<RZSignConfig>;
using RZData_Turntable = RZDataWithConfig<RZTurntableConfig>;
using RZData_ScratchCard = RZDataWithConfig<RZAward>;
using RZData_Box = RZDataWithConfig<RZBoxConfig>;

} // namespace sdk
