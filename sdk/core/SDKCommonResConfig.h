#pragma once
#include "sdk/core/SceneType.h"

#include <string>
#include <vector>

namespace sdk {

// One common page of the resource map.
struct SDKCommonUIConfig {
    SceneCommonType type = SceneCommonType::Withdraw;
    std::string view;
    std::string sortingLayer = "Default";
};

// The resource map of the common pages, asset "SDKCommonResConfig". Unlike the other two maps a
// missing asset logs nothing. Loaded once on first use; a missing asset is looked for again.
class SDKCommonResConfig {
public:
    static constexpr const char* AssetPath = "SDKCommonResConfig";

    std::vector<SDKCommonUIConfig> uiConfig;

    static SDKCommonResConfig* Instance();
    static void Unload();

    // The first entry of that type, in list order; null when there is none.
    const SDKCommonUIConfig* GetConfig(SceneCommonType type) const;
};

} // namespace sdk
