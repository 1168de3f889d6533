#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The enter-SDK configuration of the game service, read by field name.

// One reward scene's limits.
struct JQGameSceneConfig {
    std::string gameCode;
    int firstTimes = 0;
    int lockInterval = 0;  // seconds
    int lockTimes = 0;
    int levelMaxPerRound = 0;  // -1: no limit
    int levelMaxPerDay = 0;    // -1: no daily cap
    int firstInterstitial = 0;
    int screenInterstitial = 0;
    int doubles = 0;  // 1: the reward dialog may double the reward

    template <class V> void Json(V& v) {
        v("gameCode", gameCode); v("firstTimes", firstTimes); v("lockInterval", lockInterval);
        v("lockTimes", lockTimes); v("levelMaxPerRound", levelMaxPerRound); v("levelMaxPerDay", levelMaxPerDay);
        v("firstInterstitial", firstInterstitial); v("screenInterstitial", screenInterstitial); v("doubles", doubles);
    }
};

struct JQPopUpAdConfig {
    int id = 0;
    int country = 0;
    std::string image, mediaSource, oneLinkUrl, prdId, pkgName;
    int sort = 0;

    template <class V> void Json(V& v) {
        v("id", id); v("country", country); v("image", image); v("mediaSource", mediaSource);
        v("oneLinkUrl", oneLinkUrl); v("prdId", prdId); v("pkgName", pkgName); v("sort", sort);
    }
};

struct JQAnnounceMarqueeConfig {
    std::string content;
    std::int64_t interval = 0;  // seconds between two runs of the ticker

    template <class V> void Json(V& v) { v("content", content); v("interval", interval); }
};

struct JQPopUpAnnounceConfig {
    std::string content;

    template <class V> void Json(V& v) { v("content", content); }
};

struct JQAnnounceConfig {
    std::optional<JQAnnounceMarqueeConfig> marquee;
    std::optional<JQPopUpAnnounceConfig> popUpAnnounce;

    template <class V> void Json(V& v) { v("marquee", marquee); v("popUpAnnounce", popUpAnnounce); }
};

struct JQEnterSdkConfig {
    std::vector<JQGameSceneConfig> gameSceneConfigList;
    int needCustomCoin = 0;  // 1: the custom coin is paid by the server's custom-coin service
    std::vector<JQPopUpAdConfig> popUpAdVOList;
    std::optional<JQAnnounceConfig> announceConfig;

    template <class V> void Json(V& v) {
        v("gameSceneConfigList", gameSceneConfigList); v("needCustomCoin", needCustomCoin);
        v("popUpAdVOList", popUpAdVOList); v("announceConfig", announceConfig);
    }
};

} // namespace sdk
