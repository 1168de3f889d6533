#pragma once
#include "sdk/core/SDKViewBase.h"

namespace sdk {

// The base of every reward page (SceneType): it closes itself through the view manager, which tells
// the listener and gives the banner back. A page destroyed by other means is settled the same way.
class JQView : public SDKViewBase {
public:
    SceneType sceneType = SceneType::None;

    void Hide();
    void Destroy();
    void ReportEvent_pageQuitClick();
    void ReportEvent_buttomClickCancel();

protected:
    // Destroyed by other means than its Destroy() (a scene change): the view manager gives the
    // banner back and reports how long the page was open. A page overriding this calls it.
    void OnDestroy() override;
};

// The reward page of SceneType Loading; it has no behaviour of its own.
class JQLoadingView : public JQView {};

} // namespace sdk
