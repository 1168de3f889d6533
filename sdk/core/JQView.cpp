#include "sdk/core/JQView.h"

#include "engine/core/Log.h"
#include "sdk/core/FrameConst.h"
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

std::string StaticName(SceneType type) {
    const std::string* name = FrameConst::gameStaticMap.Find(type);
    return name ? *name : std::string();
}

} // namespace

void JQView::Hide() { SDKUIManager::Instance()->HideView(sceneType); }

void JQView::Destroy() {
    isLockView = false;
    SDKUIManager::Instance()->DestroyView(sceneType);
}

void JQView::ReportEvent_pageQuitClick() { ReportPage("page_quit_click", StaticName(sceneType)); }
void JQView::ReportEvent_buttomClickCancel() { ReportPage("buttom_click_cancel", StaticName(sceneType)); }

} // namespace sdk
