#include "sdk/core/JQView.h"

#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/SDKReport.h"

namespace sdk {
namespace {

// The report name of the page; a type the map lacks is named by itself, as the page models do.
std::string StaticName(SceneType type) {
    const std::string* name = FrameConst::gameStaticMap.Find(type);
    return name ? *name : ToString(type);
}

} // namespace

void JQView::Hide() { SDKUIManager::Instance()->HideView(sceneType); }

void JQView::Destroy() {
    isLockView = false;
    SDKUIManager::Instance()->DestroyView(sceneType);
}

void JQView::OnDestroy() { SDKUIManager::Instance()->PageDestroyed(sceneType, GetGameObject()); }

void JQView::ReportEvent_pageQuitClick() { SDKReport::ReportLogged("page_quit_click", {{"page_name", StaticName(sceneType)}}); }
void JQView::ReportEvent_buttomClickCancel() { SDKReport::ReportLogged("buttom_click_cancel", {{"page_name", StaticName(sceneType)}}); }

} // namespace sdk
