#include "sdk/core/ConfigManager.h"

#include "engine/core/Log.h"

namespace sdk {

ConfigManager* ConfigManager::Instance() {
    static ConfigManager manager;
    return &manager;
}

void ConfigManager::GetConfig(std::function<void()>, std::function<void(const std::string&)> fail) {
    engine::Log::Info("ConfigManager.GetConfig: the operational configuration is not built yet");
    if (fail) fail("operational configuration not available");
}

} // namespace sdk
