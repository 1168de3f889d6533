#pragma once
#include "engine/core/Asset.h"

#include <memory>
#include <string>

namespace fw {

// A one-call loader by bundle and asset name, served by the scene's ResourcesComponent.
class ETUtils {
public:
    // The asset at abName + "/" + assetName, or null.
    static std::shared_ptr<engine::Asset> GetAsset(const std::string& abName, const std::string& assetName);
};

} // namespace fw
