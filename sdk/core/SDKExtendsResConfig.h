#pragma once
#include "sdk/core/ECountryCode.h"
#include "sdk/core/SceneType.h"

#include <string>
#include <vector>

namespace sdk {

// One extension page of the resource map.
struct SDKExtendsUIConfig {
    ExtendsSceneType type = ExtendsSceneType::None;
    std::string view;
    std::string sortingLayer = "Default";
};

// The invitation's share configuration; sent to the device service as JSON with the members in
// this order, so the order is part of the device interface.
struct SDKExtendsShareConfig {
    std::string OneLinkId_Android;
    std::string OneLinkId;
    std::string ShareContentDefault;
    std::string ShareContent;
    std::string inviteCode;

    template <class V> void Json(V& v) {
        v("OneLinkId_Android", OneLinkId_Android); v("OneLinkId", OneLinkId);
        v("ShareContentDefault", ShareContentDefault); v("ShareContent", ShareContent); v("inviteCode", inviteCode);
    }
};

// A share text for one country.
struct ShareContent {
    ECountryCode CountryCode = ECountryCode::NONE;
    std::string content;
};

// The resource map of the extension pages, asset "SDKExtendsResConfig", with the share
// configuration and the per-country share texts. Loaded once on first use; a missing asset is
// looked for again at the next use.
class SDKExtendsResConfig {
public:
    static constexpr const char* AssetPath = "SDKExtendsResConfig";

    std::vector<SDKExtendsUIConfig> uiConfig;
    SDKExtendsShareConfig shareConfig;
    std::vector<ShareContent> ShareContents;

    // Null (with the error log "请先配置: JQSDK -> 拓展资源配置") when the asset is missing or damaged.
    static SDKExtendsResConfig* Instance();
    static void Unload();

    // The first entry of that type, in list order; null when there is none.
    const SDKExtendsUIConfig* GetConfig(ExtendsSceneType type) const;
};

} // namespace sdk
