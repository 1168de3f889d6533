/*
 * Loads the extension pages' resource map on first use and keeps it in a function-local static.
 * The asset is first read into plain text entries; Instance then turns page types and country
 * codes into enum values and leaves out, with an error log, the entries it does not know. A load
 * that fails stores nothing.
 */
#include "sdk/core/SDKExtendsResConfig.h"

#include "engine/core/Log.h"
#include "sdk/core/ConfigAsset.h"

#include <memory>

namespace sdk {
namespace {

// The type stays text at this stage, so one unknown name costs only its own entry and not the
// whole map; ShareEntry does the same for the country code.
struct UIEntry {
    std::string type, view, sortingLayer = "Default";
    template <class V> void Json(V& v) { v("type", type); v("view", view); v("sortingLayer", sortingLayer); }
};
struct ShareEntry {
    std::string CountryCode, content;
    template <class V> void Json(V& v) { v("CountryCode", CountryCode); v("content", content); }
};
struct Asset {
    std::vector<UIEntry> uiConfig;
    SDKExtendsShareConfig shareConfig;
    std::vector<ShareEntry> ShareContents;
    template <class V> void Json(V& v) { v("uiConfig", uiConfig); v("shareConfig", shareConfig); v("ShareContents", ShareContents); }
};

std::unique_ptr<SDKExtendsResConfig>& Loaded() {
    static std::unique_ptr<SDKExtendsResConfig> config;
    return config;
}

}  // namespace

SDKExtendsResConfig* SDKExtendsResConfig::Instance() {
    auto& config = Loaded();
    if (config) return config.get();
    auto parsed = LoadConfigAsset<Asset>(AssetPath);
    if (!parsed) {
        engine::Log::Error("请先配置: JQSDK -> 拓展资源配置");
        engine::Log::Error(parsed.error());
        return nullptr;
    }
    config = std::make_unique<SDKExtendsResConfig>();
    // The asset's order is kept, because GetConfig returns the first match: of two entries for the
    // same type the later one is never found.
    for (const auto& e : parsed->uiConfig) {
        auto type = ParseExtendsSceneType(e.type);
        if (!type) {
            engine::Log::Error(std::string(AssetPath) + ": entry '" + e.type + "' is not an extension page; left out");
            continue;
        }
        config->uiConfig.push_back({*type, e.view, e.sortingLayer});
    }
    config->shareConfig = parsed->shareConfig;
    for (const auto& e : parsed->ShareContents) {
        auto country = ParseECountryCode(e.CountryCode);
        if (!country) {
            engine::Log::Error(std::string(AssetPath) + ": share text for '" + e.CountryCode + "' is not for a known country; left out");
            continue;
        }
        config->ShareContents.push_back({*country, e.content});
    }
    return config.get();
}

void SDKExtendsResConfig::Unload() { Loaded().reset(); }

// The result points into uiConfig, so it is valid only until Unload or a change of that list.
const SDKExtendsUIConfig* SDKExtendsResConfig::GetConfig(ExtendsSceneType type) const {
    for (const auto& entry : uiConfig)
        if (entry.type == type) return &entry;
    return nullptr;
}

} // namespace sdk
