#include "sdk/core/EnterSDKConfigManager.h"

#include "engine/core/Log.h"

namespace sdk {

EnterSDKConfigManager* EnterSDKConfigManager::Instance() {
    static EnterSDKConfigManager manager;
    return &manager;
}

void EnterSDKConfigManager::GetConfig(std::function<void(std::shared_ptr<const JQEnterSdkConfig>)> finish) {
    engine::Log::Info("EnterSDKConfigManager.GetConfig: the enter-SDK configuration is not fetched yet");
    if (finish) finish(nullptr);
}

} // namespace sdk
