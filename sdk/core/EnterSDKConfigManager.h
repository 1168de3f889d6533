#pragma once
#include "sdk/core/JQEnterSdkConfig.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

// The enter-SDK configuration ("/api/game/enter_sdk"), fetched once per run with success and shared
// by every caller that asks while the request runs; after a failure the next caller asks again.
// Every queued caller is answered exactly once, with the configuration or with null.
class EnterSDKConfigManager {
public:
    using Finish = std::function<void(std::shared_ptr<const JQEnterSdkConfig>)>;

    static EnterSDKConfigManager* Instance();

    // `finish` gets the configuration, or null when the request failed.
    void GetConfig(Finish finish);
    // The rules of a game code: the server's entry, else the built-in defaults (never stored).
    JQGameSceneConfig GetGameSceneConfig(const std::string& gameCode) const;

    bool isLoading = false;
    std::map<std::string, JQGameSceneConfig> AdGameCodeConfigs;

    // Forgets the fetched configuration (tests and a new login).
    void Reset();

private:
    void Answer(std::shared_ptr<const JQEnterSdkConfig> config);
    void Answered(const std::string& text);
    void Failed(const std::string& reason);

    std::vector<Finish> onFinish_;
    std::shared_ptr<const JQEnterSdkConfig> jqEnterSdkConfig_;
};

} // namespace sdk
