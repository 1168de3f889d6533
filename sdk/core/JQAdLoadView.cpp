#include "sdk/core/JQAdLoadView.h"

#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "sdk/core/AdModel.h"

#include <string>

namespace sdk {

void JQAdLoadView::OnEnable() {
    if (auto* label = text.Get()) label->SetText("ad loading");
    totalTime = 15;
}

// Counted on real time, as the plays' own give-up is: the dots move and the seconds fall while the
// game is paused. While plays wait, the seconds shown are those of the last to give up.
void JQAdLoadView::Update() {
    const float dt = engine::Time::UnscaledDeltaTime();
    curTime += dt;
    totalTime -= dt;
    if (curTime < interval) return;
    curCount += 1;
    if (curCount > 3) curCount = 0;
    if (AdModel::WaitingPlays() > 0) totalTime = static_cast<float>(AdModel::LoadSecondsLeft());
    if (totalTime < 0) totalTime = 15;
    std::string line = "ad loading" + std::string(static_cast<std::size_t>(curCount), '.');
    line += engine::Format("\n{0:N0}s", static_cast<double>(totalTime));
    if (auto* label = text.Get()) label->SetText(line);
    curTime = 0;
}

} // namespace sdk
