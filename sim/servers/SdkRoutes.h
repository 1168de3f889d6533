#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace sim {

// The game service's routes that the SDK core calls, all signed: "/api/game/enter_sdk" (the scene
// rules and announcements) and "/api/game/config" (the client configuration by game code), under
// "/overseas_game_service". They answer from the account: its values "enter_sdk" and "client_json",
// when a test or the program sets them, replace the defaults below.
class SdkRoutes {
public:
    static constexpr const char* EnterSdkPath = "/overseas_game_service/api/game/enter_sdk";
    static constexpr const char* ConfigPath = "/overseas_game_service/api/game/config";

    // The enter-SDK configuration the servers give a fresh account.
    static nlohmann::json DefaultEnterSdk();
    // The configuration for "client_json" of a fresh account, its addresses under `base` (the
    // servers' own address). The route sends it as a text holding JSON, in `data.config`.
    static nlohmann::json DefaultClientJson(const std::string& base);
};

} // namespace sim
