#pragma once
#include "sdk/core/SDKViewBase.h"

namespace sdk {

// The base of every reward page (SceneType): it closes itself through the view manager, which tells
// the listener and gives the banner back. Never destroy a page's object by other means.
class JQView : public SDKViewBase {
public:
    SceneType sceneType = SceneType::None;

    void Hide();
    void Destroy();
    void ReportEvent_pageQuitClick();
    void ReportEvent_buttomClickCancel();
};

// The reward page of SceneType Loading; it has no behaviour of its own.
class JQLoadingView : public JQView {};

} // namespace sdk
