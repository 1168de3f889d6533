#pragma once
#include "sdk/core/LoginConfig.h"

#include <string>
#include <vector>

namespace sdk {

// One coin system of the SDK configuration; `image` is the resource path of the currency's sprite.
struct CoinCodes {
    std::string sysCode;
    std::string name;
    std::string image;

    template <class V> void Json(V& v) { v("sysCode", sysCode); v("name", name); v("image", image); }
};

// The automatic pop-ups after the login.
struct SceneConfig {
    bool isAutoPopSignIn = false;
    bool isAutoPopOfflineBox = false;

    template <class V> void Json(V& v) { v("isAutoPopSignIn", isAutoPopSignIn); v("isAutoPopOfflineBox", isAutoPopOfflineBox); }
};

// The three base URLs of the maker's servers, without a trailing slash: settings, never code. An
// empty host means the program's server address (its embedded stand-in servers, or --server).
struct ServerHosts {
    std::string test;
    std::string production;
    std::string centre;

    template <class V> void Json(V& v) { v("test", test); v("production", production); v("centre", centre); }
};

// The support team's addresses that the help pages mail to: questions, payment problems, feedback.
struct SupportMail {
    std::string support;
    std::string secondSupport;
    std::string feedback;
    template <class V> void Json(V& v) { v("support", support); v("secondSupport", secondSupport); v("feedback", feedback); }
};

// The SDK configuration asset "SDKConfig_Android": login configuration, coin systems, automatic
// pop-ups, server hosts and the header-signing key. Loaded once on first use and kept for the run; a
// missing or damaged asset is looked for again at the next use. The keys it holds are registered
// with the log's redaction when it loads, so they never reach a log.
class SDKConfig {
public:
    // Four-part version, then the kinds of the advert-mediation, attribution and analytics services.
    static const std::string RzSDKVersion;
    static constexpr const char* AssetPath = "SDKConfig_Android";

    std::string SDK_VERSION;
    LoginConfig loginConfig;
    std::vector<CoinCodes> currencyConfig;
    SceneConfig sceneCfg;
    ServerHosts serverHosts;
    // The app key of the authorization header's signature: 16 letters and digits, shared with the servers.
    std::string signKey;
    // Seconds the login waits for the device service before it fails; 0 waits for ever.
    float loginTimeout = 30;
    SupportMail supportMail;
    // The application store's details page; the rating guide adds the query key "id" with the app's id.
    std::string storeDetailsUrl;

    // The configuration, or null when the asset is missing or damaged (logged as an error).
    static SDKConfig* Instance();
    // Forgets the loaded configuration (tests that author their own asset).
    static void Unload();

    template <class V> void Json(V& v) {
        v("loginConfig", loginConfig); v("currencyConfig", currencyConfig); v("sceneCfg", sceneCfg);
        v("serverHosts", serverHosts); v("signKey", signKey);
        v("loginTimeout", loginTimeout);
        v("supportMail", supportMail);
        v("storeDetailsUrl", storeDetailsUrl);
    }
};

} // namespace sdk
