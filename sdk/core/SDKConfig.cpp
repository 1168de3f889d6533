/*
 * Loads the SDK configuration asset on first use and hands out one shared object, held in a
 * function-local static. Instance parses the asset, stamps the version and registers the keys with
 * the log before the first caller gets the pointer. A failed load stores nothing, so the next call
 * tries, and logs, again.
 */
#include "sdk/core/SDKConfig.h"

#include "engine/core/Log.h"
#include "sdk/core/ConfigAsset.h"

#include <memory>

namespace sdk {
namespace {

std::unique_ptr<SDKConfig>& Loaded() {
    static std::unique_ptr<SDKConfig> config;
    return config;
}

// A key added to the configuration has to be added here too, or the log is never told to redact
// it.
void RegisterSecrets(const SDKConfig& config) {
    engine::Log::RegisterSecret(config.signKey);
    engine::Log::RegisterSecret(config.loginConfig.ascribeKey);
    engine::Log::RegisterSecret(config.loginConfig.adjustAppToken);
    engine::Log::RegisterSecret(config.loginConfig.is_AppKey);
    if (const auto& mediation = config.loginConfig.applovinConfig) {
        engine::Log::RegisterSecret(mediation->sdkKey);
        engine::Log::RegisterSecret(mediation->AdReviewKey);
    }
}

}  // namespace

const std::string SDKConfig::RzSDKVersion = "1.6.3.0-mediation-attribution-analytics";

SDKConfig* SDKConfig::Instance() {
    auto& config = Loaded();
    if (config) return config.get();
    auto parsed = LoadConfigAsset<SDKConfig>(AssetPath);
    if (!parsed) {
        engine::Log::Error("请先配置: JQSDK -> 数据配置(Android)");
        engine::Log::Error(parsed.error());
        return nullptr;
    }
    config = std::make_unique<SDKConfig>(std::move(*parsed));
    // The Json member list leaves SDK_VERSION out, so the constant is its source, not the asset.
    config->SDK_VERSION = RzSDKVersion;
    RegisterSecrets(*config);
    return config.get();
}

// Pointers that Instance returned earlier dangle after this; callers must fetch a new one.
void SDKConfig::Unload() { Loaded().reset(); }

} // namespace sdk
