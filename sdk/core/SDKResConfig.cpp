/*
 * Reads the resource map from its asset and keeps one converted copy that all callers share.
 * LoadConfigAsset fills records of plain texts, then Convert turns their names into enumerations
 * and drops the entries it cannot place, so one bad entry does not cost the rest. Instance does
 * this on first use, and Unload empties the holder so that the next Instance reads the asset
 * again.
 */
#include "sdk/core/SDKResConfig.h"

#include "engine/core/Log.h"
#include "sdk/core/ConfigAsset.h"
#include "sdk/core/EnumNames.h"

#include <memory>

namespace sdk {
namespace {

// Listed in the order of SoundName's values, "GameCancel" at index 1 for value 1; a new sound
// needs its name here at the matching place.
constexpr std::string_view soundNames[] = {"GameAward",   "GameCancel", "GameEnsure",   "GameScratchComplete",
                                           "GameScratching", "GameSettle", "GameSlotStop", "GameWheel"};
constexpr std::string_view soundTypes[] = {"mp3", "ogg"};

// The asset as authored: enumerations by name.
struct UIEntry {
    std::string type, view, sortingLayer = "Default", showType = "Free";
    template <class V> void Json(V& v) { v("type", type); v("view", view); v("sortingLayer", sortingLayer); v("showType", showType); }
};
struct AudioEntry {
    std::string name, format = "mp3", clip;
    template <class V> void Json(V& v) { v("name", name); v("format", format); v("clip", clip); }
};
struct Asset {
    std::vector<UIEntry> uiConfig;
    std::vector<AudioEntry> audioConfig;
    template <class V> void Json(V& v) { v("uiConfig", uiConfig); v("audioConfig", audioConfig); }
};

// A static inside the function is built on the first call, so the holder is ready even when
// another file's static initialiser asks for it.
std::unique_ptr<SDKResConfig>& Loaded() {
    static std::unique_ptr<SDKResConfig> config;
    return config;
}

SDKResConfig Convert(const Asset& asset) {
    SDKResConfig out;
    for (const auto& e : asset.uiConfig) {
        auto type = ParseSceneType(e.type);
        auto show = ParseShowType(e.showType);
        // Only the two enumerated names are checked; view and sortingLayer pass through as
        // written.
        if (!type || !show) {
            engine::Log::Error(std::string(SDKResConfig::AssetPath) + ": entry '" + e.type + "' with layer '" +
                               e.showType + "' is not a page of the SDK; left out");
            continue;
        }
        out.uiConfig.push_back({*type, e.view, e.sortingLayer, *show});
    }
    for (const auto& e : asset.audioConfig) {
        auto name = detail::EnumFromName<SoundName>(e.name, soundNames);
        auto format = detail::EnumFromName<SoundType>(e.format, soundTypes);
        if (!name || !format) {
            engine::Log::Error(std::string(SDKResConfig::AssetPath) + ": sound '" + e.name + "' (" + e.format +
                               ") is not an SDK sound; left out");
            continue;
        }
        out.audioConfig.push_back({*name, *format, e.clip});
    }
    return out;
}

}  // namespace

std::string ToString(SoundName name) { return detail::EnumName(name, soundNames); }

SDKResConfig* SDKResConfig::Instance() {
    auto& config = Loaded();
    if (config) return config.get();
    auto parsed = LoadConfigAsset<Asset>(AssetPath);
    if (!parsed) {
        engine::Log::Error("请先配置: JQSDK -> 资源配置");
        engine::Log::Error(parsed.error());
        return nullptr;
    }
    // The holder is filled only after a successful load, so each failed call tries the asset again
    // and repeats both log lines.
    config = std::make_unique<SDKResConfig>(Convert(*parsed));
    return config.get();
}

void SDKResConfig::Unload() { Loaded().reset(); }

// The result points into uiConfig: it must not be used after Unload or after the vector has
// changed.
const SDKUIConfig* SDKResConfig::GetConfig(SceneType type) const {
    for (const auto& entry : uiConfig)
        if (entry.type == type) return &entry;
    return nullptr;
}

} // namespace sdk
