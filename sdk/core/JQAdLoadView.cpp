#include "sdk/core/JQAdLoadView.h"

#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/SDKUIManager.h"

#include <string>

namespace sdk {

void JQAdLoadView::OnEnable() {
    if (auto* label = text.Get()) label->SetText("ad loading");
    totalTime = 15;
}

void JQAdLoadView::Update() {
    const float dt = engine::Time::DeltaTime();
    curTime += dt;
    totalTime -= dt;
    if (curTime < interval) return;
    curCount += 1;
    if (curCount > 3) curCount = 0;
    if (totalTime < 0) {
        // Nobody answered in time: the waiting plays fail and the page goes (through the play's
        // answer), instead of counting down again for ever.
        totalTime = 15;
        curTime = 0;
        AdModel::LoadTimedOut();
        SDKUIManager::Instance()->HideView(SceneType::AdLoad);
        return;
    }
    std::string line = "ad loading" + std::string(static_cast<std::size_t>(curCount), '.');
    line += engine::Format("\n{0:N0}s", static_cast<double>(totalTime));
    if (auto* label = text.Get()) label->SetText(line);
    curTime = 0;
}

} // namespace sdk
