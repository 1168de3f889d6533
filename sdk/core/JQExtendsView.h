#pragma once
#include "sdk/core/SDKViewBase.h"

namespace sdk {

// The base of the extension pages. The banner is away while the page's object is enabled and comes
// back when it is disabled; its reports name the page by its type.
class JQExtendsView : public SDKViewBase {
public:
    ExtendsSceneType sceneType = ExtendsSceneType::None;

    void Hide();
    void Destroy();
    void ReportEvent_pageQuitClick();
    void ReportEvent_buttomClickCancel();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Destroyed by other means than its Destroy(): the view manager settles its entry.
    void OnDestroy() override;
};

} // namespace sdk
