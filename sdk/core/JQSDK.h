#pragma once
#include "framework/OrderedDict.h"
#include "sdk/core/LoginInfo.h"
#include "sdk/core/SceneType.h"

#include <functional>
#include <string>

namespace sdk {

// The reward SDK's facade: the login through the device service and the steps that depend on it,
// the page switches and the daily reset of the page counters. Every login answer ends in exactly one
// of the two callbacks; a second answer to the same login is ignored.
class JQSDK {
public:
    struct CurrencyInfo {
        std::string currency;
        std::string symbol;
        friend bool operator==(const CurrencyInfo&, const CurrencyInfo&) = default;
    };
    // Country code (two letters, upper case) to the local currency code and symbol.
    static const fw::OrderedDict<std::string, CurrencyInfo> Currencys;

    static constexpr const char* InstallDayKey = "install_day_of_year";
    static constexpr const char* SceneCurrentLevelKey = "scene_current_level";

    // Logs in. On success the login is in FrameConst and `success` gets it after the post-login
    // steps have run; on any failure (the answer "0", an answer that cannot be read, a first login
    // without an authorization header) `fail` is called and the failed login reported.
    static void SDKInit(std::function<void(const LoginInfo&)> success, std::function<void()> fail,
                        bool isAutoInitScoreInfo);
    // Asks the device service to log in again; the answer is handed on, never stored.
    static void LoginAgain(std::function<void(const LoginInfo&)> success, std::function<void()> fail);
    // Unsupported on this platform: the bridge logs it and never answers.
    static void RequestIDFA(std::function<void(const std::string&)> callback);

    // The page switch: false before a login; true only for the six box and game pages whose switch
    // is 1. The sign-in page and the turntable are built but switched off whatever the login says;
    // only a test switches one on (IsDormantPageOn), and the switch goes back off between tests.
    static bool SceneEntrance(SceneType type);
    static bool IsDormantPageOn(SceneType type);
    static void SwitchDormantPageOnForTests(SceneType type);
    static void ResetForTests();

    // Zeroes the pages' daily counters once per day of the year of the network clock. By the day of
    // the year alone: the stored key relies on it.
    static void ResetSceneCurrentLevel();

    // The base of the reward-page models (sdk/core/ViewModel.h).
    template <class T> class ViewModel;
};

} // namespace sdk
