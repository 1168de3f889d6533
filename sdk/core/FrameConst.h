#pragma once
#include "framework/OrderedDict.h"
#include "sdk/core/GameCode.h"
#include "sdk/core/LogVO.h"
#include "sdk/core/LoginInfo.h"
#include "sdk/core/SceneType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The SDK's login state, server hosts and page maps. `loginInfo` is null until a login succeeds and
// `AdHeader` unset until a login brings one: every request checks both, so never fill them with
// placeholders. Whoever sets `AdHeader` registers it with the log's redaction.
class FrameConst {
public:
    static inline std::shared_ptr<LoginInfo> loginInfo;
    static inline std::optional<std::string> AdHeader;

    // Filled in this order; reports and requests read them.
    static const fw::OrderedDict<SceneType, GameCode> gameCodeMap;
    static const fw::OrderedDict<SceneType, std::string> gameStaticMap;

    static constexpr int maxLogs = 1000;
    static inline std::vector<LogVO> logList;

    static constexpr const char* SDK_GAME_START_TIME = "sdk_game_start_time";
    static constexpr const char* SDK_GAME_PAUSE_TIME = "sdk_game_pause_time";
    // The same at every focus gain: the offline box measures a trip away within a run by it.
    static constexpr const char* SDK_GAME_RESUME_TIME = "sdk_game_resume_time";

    // Base URLs, computed from the SDK configuration on every read (empty without it); an empty host
    // setting reads as the program's server address.
    // Host: the test host when isDebug, else customHost when set, else the production host.
    static std::string Host();
    // CenterHost: the test host when isDebug, else the centre host; customHost is not used.
    static std::string CenterHost();
    static std::string ServerHost();
    static std::string AccountServerHost();
    static std::string PayServerHost();
    static std::string CoinServerHost();
    static std::string CommonServerHost();
    static std::string AttributionServerHost();
};

} // namespace sdk
