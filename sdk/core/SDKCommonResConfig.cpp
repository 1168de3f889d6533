/*
 * Loads the map from common page types to their views on first use and keeps it until Unload.
 * Instance reads the asset into plain text entries, turns each type name into its enumeration
 * value and keeps the entries that convert. GetConfig then searches that list.
 */
#include "sdk/core/SDKCommonResConfig.h"

#include "engine/core/Log.h"
#include "sdk/core/ConfigAsset.h"

#include <memory>

namespace sdk {
namespace {

struct UIEntry {
    std::string type, view, sortingLayer = "Default";
    template <class V> void Json(V& v) { v("type", type); v("view", view); v("sortingLayer", sortingLayer); }
};
struct Asset {
    std::vector<UIEntry> uiConfig;
    template <class V> void Json(V& v) { v("uiConfig", uiConfig); }
};

std::unique_ptr<SDKCommonResConfig>& Loaded() {
    static std::unique_ptr<SDKCommonResConfig> config;
    return config;
}

}  // namespace

SDKCommonResConfig* SDKCommonResConfig::Instance() {
    auto& config = Loaded();
    if (config) return config.get();
    // The common map is optional to the SDK: a missing asset is silent, and every show of a common
    // page then fails on its own.
    auto parsed = LoadConfigAsset<Asset>(AssetPath);
    // Nothing is stored on failure, so the next call tries to load the asset again.
    if (!parsed) return nullptr;
    config = std::make_unique<SDKCommonResConfig>();
    for (const auto& e : parsed->uiConfig) {
        auto type = ParseSceneCommonType(e.type);
        if (!type) {
            engine::Log::Error(std::string(AssetPath) + ": entry '" + e.type + "' is not a common page; left out");
            continue;
        }
        config->uiConfig.push_back({*type, e.view, e.sortingLayer});
    }
    return config.get();
}

// Frees the map, so pointers from Instance and GetConfig end here; the next Instance loads it
// afresh.
void SDKCommonResConfig::Unload() { Loaded().reset(); }

// If a type is listed twice, the earlier entry wins.
const SDKCommonUIConfig* SDKCommonResConfig::GetConfig(SceneCommonType type) const {
    for (const auto& entry : uiConfig)
        if (entry.type == type) return &entry;
    return nullptr;
}

} // namespace sdk
