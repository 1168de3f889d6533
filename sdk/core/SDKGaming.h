#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/core/PlatformUtil.h"

#include <cstdint>
#include <map>
#include <string>

namespace sdk {

// How an answer of the device service is handled: the operation's name for the log, whether only
// the first answer counts (the login, the coin calls, reports) and whether the payload is kept out
// of the log (the login's token and authorization header).
struct CallbackOptions {
    std::string operation;
    bool singleAnswer = false;
    bool sensitive = false;
};

// The reward SDK's host object, on the launcher scene's "SDKGaming" object for the whole run: every
// stepwise task of the SDK runs on it, it owns the native callback table through which the device
// service answers, and it runs the online clock and the SDK timer table. Callback ids are never
// reused within a run and entries are never removed: a late answer still finds its action.
class SDKGaming : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "SDKGaming";
    static constexpr const char* CallbackMethod = "SDKCallBack";
    static constexpr const char* OkSpinReadyMethod = "OnOkSpinReady";
    static constexpr float ONESECOND = 1.0f;  // the online clock's one wait

    static inline engine::Ref<SDKGaming> instance;

    static constexpr const char* CameraName = "SDKCamera";
    // The pages' camera draws above the games' cameras (their UI camera included).
    static constexpr float CameraDepth = 100;

    // The camera of the SDK pages: its object, "SDKGaming/SDKCamera" unless the scene sets another.
    // The host object makes that child, and its orthographic camera, when the scene has not.
    engine::Ref<engine::GameObject> uiCamera;

    struct CallbackEntry {
        StringCallback action;
        CallbackOptions options;
        int answers = 0;
    };
    std::map<std::string, CallbackEntry> callbackDic;
    std::int32_t callIdentifier = 0;

    SDKGaming();

    // Stores the action under the next id ("1" first) and returns the id.
    std::string bindCallBack(StringCallback callback);
    std::string bindCallBack(StringCallback callback, CallbackOptions options);

    // The native callback message: "id|part|part|part"; parts from the fourth on are dropped.
    void SDKCallBack(const std::string& msgName);
    // The offer-wall placement that has loaded: activates the home banner when it is its placement.
    void OnOkSpinReady(const std::string& placementId);
    void ShowLogView();

    // Sends `payload` to the action of `id` as the device's answer, delivered at the start of the
    // next frame: what a call that failed before the device could answer gets.
    static void AnswerLater(const std::string& id, const std::string& payload);

    static int OnlineTotalSeconds();
    static void SetOnlineTotalSeconds(int value);
    static int UploadOnlineMinutes();
    static void SetUploadOnlineMinutes(int value);
    // One tick of the online clock: a second more, and the whole minutes reported once each.
    void OnlineTimeUpload();

    static constexpr const char* LogOpenKey = "rz_log_open";
    static constexpr const char* OnlineSecondsKey = "_online_total_seconds";
    static constexpr const char* OnlineMinutesKey = "_online_total_minutes";

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void MakePageCamera();
    engine::Coroutine OnlineClock();
};

} // namespace sdk
