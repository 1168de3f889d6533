/*
 * Passes a common page's hiding, destruction and banner changes on under its sceneType. Keep that
 * value unchanged while the page is enabled, so both banner calls carry the same name.
 */
#include "sdk/core/JQCommonView.h"

#include "sdk/core/AdModel.h"
#include "sdk/core/SDKUIManager.h"

namespace sdk {

void JQCommonView::Hide() { SDKUIManager::Instance()->HideView(sceneType); }

void JQCommonView::Destroy() {
    isLockView = false;
    SDKUIManager::Instance()->DestroyView(sceneType);
}

void JQCommonView::OnEnable() { AdModel::HideBanner(ToString(sceneType)); }
void JQCommonView::OnDisable() { AdModel::ShowBanner(ToString(sceneType)); }
void JQCommonView::OnDestroy() { SDKUIManager::Instance()->PageDestroyed(sceneType, GetGameObject()); }

} // namespace sdk
