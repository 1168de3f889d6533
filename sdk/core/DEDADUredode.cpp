/*
 * Answers false for every scene type and forwards the loading page calls to JQSDKCommon.
 */
#include "sdk/core/DEDADUredode.h"

#include "sdk/core/JQToastView.h"

namespace sdk {

bool DEDADUredode::SceneEntrance(ExtendsSceneType) { return false; }

void DEDADUredode::ShowLoading() { JQSDKCommon::ShowLoading(); }
void DEDADUredode::HideLoading() { JQSDKCommon::HideLoading(); }

} // namespace sdk
