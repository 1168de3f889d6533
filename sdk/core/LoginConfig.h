#pragma once
#include <optional>
#include <string>

namespace sdk {

// Advert mediation keys and unit ids of the login configuration.
struct ApplovinConfig {
    std::string sdkKey;
    std::string AdReviewKey;
    std::string rewardUnitId;
    std::string rewardUnitId2;
    std::string interUnitId;

    template <class V> void Json(V& v) {
        v("sdkKey", sdkKey); v("AdReviewKey", AdReviewKey); v("rewardUnitId", rewardUnitId);
        v("rewardUnitId2", rewardUnitId2); v("interUnitId", interUnitId);
    }
};

// The login configuration: part of the SDK configuration asset and sent to the device service as
// JSON with its members in this order. Keys, ids and hosts are authored in the asset, never here, so
// the defaults of the keys are empty.
struct LoginConfig {
    std::string appleAppID;
    std::string waitForATTTimeout = "0";
    std::string is_AppKey;
    std::optional<ApplovinConfig> applovinConfig;
    std::string ascribeKey;
    std::string adjustAppToken;
    std::string taAppID;
    bool isDebug = true;
    std::string customHost;
    std::string channel;
    std::string cversion = "1";
    std::string prdid;
    std::string startFrom;
    std::string tag;
    bool enableInnerTrack = true;
    bool isOpenLog = false;

    template <class V> void Json(V& v) {
        v("appleAppID", appleAppID); v("waitForATTTimeout", waitForATTTimeout); v("is_AppKey", is_AppKey);
        v("applovinConfig", applovinConfig); v("ascribeKey", ascribeKey); v("adjustAppToken", adjustAppToken);
        v("taAppID", taAppID); v("isDebug", isDebug); v("customHost", customHost); v("channel", channel);
        v("cversion", cversion); v("prdid", prdid); v("startFrom", startFrom); v("tag", tag);
        v("enableInnerTrack", enableInnerTrack); v("isOpenLog", isOpenLog);
    }
};

} // namespace sdk
