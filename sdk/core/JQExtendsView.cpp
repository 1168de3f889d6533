/*
 * Passes an extension page's hiding, destruction, banner changes and click reports on, each under
 * the page's sceneType. The banner is hidden on enabling and shown on disabling under the same
 * name, so sceneType must be set before enabling and stay unchanged until the page is disabled.
 */
#include "sdk/core/JQExtendsView.h"

#include "sdk/core/AdModel.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/SDKReport.h"

namespace sdk {
void JQExtendsView::Hide() { SDKUIManager::Instance()->HideView(sceneType); }

void JQExtendsView::Destroy() {
    isLockView = false;
    SDKUIManager::Instance()->DestroyView(sceneType);
}

void JQExtendsView::ReportEvent_pageQuitClick() { SDKReport::ReportLogged("page_quit_click", {{"page_name", ToString(sceneType)}}); }
void JQExtendsView::ReportEvent_buttomClickCancel() { SDKReport::ReportLogged("buttom_click_cancel", {{"page_name", ToString(sceneType)}}); }

void JQExtendsView::OnEnable() { AdModel::HideBanner(ToString(sceneType)); }
void JQExtendsView::OnDisable() { AdModel::ShowBanner(ToString(sceneType)); }
void JQExtendsView::OnDestroy() { SDKUIManager::Instance()->PageDestroyed(sceneType, GetGameObject()); }

} // namespace sdk
