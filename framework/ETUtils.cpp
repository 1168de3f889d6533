/*
 * Passes both names unchanged to the ResourcesComponent instance, which does the lookup.
 */
#include "framework/ETUtils.h"

#include "framework/ResourcesComponent.h"

namespace fw {

std::shared_ptr<engine::Asset> ETUtils::GetAsset(const std::string& abName, const std::string& assetName) {
    return ResourcesComponent::Instance()->GetAsset(abName, assetName);
}

} // namespace fw
