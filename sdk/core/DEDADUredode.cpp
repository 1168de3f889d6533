#include "sdk/core/DEDADUredode.h"

#include "sdk/core/SDKUIManager.h"

namespace sdk {

bool DEDADUredode::SceneEntrance(ExtendsSceneType) { return false; }

void DEDADUredode::ShowLoading() { SDKUIManager::Instance()->ShowView(SceneType::Loading, nullptr); }
void DEDADUredode::HideLoading() { SDKUIManager::Instance()->HideView(SceneType::Loading); }

} // namespace sdk
