#include "sdk/core/JQExtendsView.h"

#include "engine/core/Log.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/TrackModel.h"

#include <nlohmann/json.hpp>

namespace sdk {
namespace {

void ReportPage(const std::string& event, const std::string& pageName) {
    ReportValues values;
    values.Set("page_name", pageName);
    const std::string line =
        "<color=#737373>上报事件：" + event + " 属性：" + nlohmann::ordered_json{{"page_name", pageName}}.dump() + "</color>";
    TrackModel::ReportEvent(event, values, [line] { engine::Log::Info(line); });
}

} // namespace

void JQExtendsView::Hide() { SDKUIManager::Instance()->HideView(sceneType); }

void JQExtendsView::Destroy() {
    isLockView = false;
    SDKUIManager::Instance()->DestroyView(sceneType);
}

void JQExtendsView::ReportEvent_pageQuitClick() { ReportPage("page_quit_click", ToString(sceneType)); }
void JQExtendsView::ReportEvent_buttomClickCancel() { ReportPage("buttom_click_cancel", ToString(sceneType)); }

void JQExtendsView::OnEnable() { AdModel::HideBanner(ToString(sceneType)); }
void JQExtendsView::OnDisable() { AdModel::ShowBanner(ToString(sceneType)); }

} // namespace sdk
