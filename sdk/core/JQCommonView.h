#pragma once
#include "sdk/core/SDKViewBase.h"

namespace sdk {

// The base of the common pages (withdrawal, credit card, guides, rating, reward dialog). The banner is
// away while the page's object is enabled and comes back when it is disabled.
class JQCommonView : public SDKViewBase {
public:
    SceneCommonType sceneType = SceneCommonType::Withdraw;

    void Hide();
    void Destroy();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Destroyed by other means than its Destroy(): the view manager settles its entry.
    void OnDestroy() override;
};

} // namespace sdk
