#pragma once
#include "sdk/core/JQEnterSdkConfig.h"

#include <functional>
#include <memory>

namespace sdk {

// Stand-in until the page-model bases arrive: the enter-SDK configuration's holder. Without the
// transport it cannot fetch, so every GetConfig answers at once with none, as a failed request
// does. The real page-model bases replace this class in place with the same names.
class EnterSDKConfigManager {
public:
    static EnterSDKConfigManager* Instance();

    void GetConfig(std::function<void(std::shared_ptr<const JQEnterSdkConfig>)> finish);
};

} // namespace sdk
