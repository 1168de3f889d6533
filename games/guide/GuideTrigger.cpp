/*
 * Compares an arriving trigger with step rows and, on a match, starts a guide or moves the running
 * one on through the manager, which holds all the state.
 */
#include "games/guide/GuideTrigger.h"

#include "engine/core/Log.h"
#include "games/guide/GuideHandler.h"
#include "games/guide/GuideManagerComponent.h"
#include "games/guide/GuideType.h"

namespace games {

using GuideType::TriggerType;

void GuideTrigger::CheckTriggerGuide(int triggerType, const std::string& trigger1, const std::string& trigger2) {
    auto* m = manager;
    auto matches = [&](const TableGuide& step) {
        return step.trigger_type == triggerType && step.trigger_value1 == trigger1 && step.trigger_value2 == trigger2;
    };
    if (!m->IsGuiding()) {
        // Ids are copied first: starting a guide runs its steps, which may read the map.
        std::vector<int> ids;
        for (const auto& [id, guide] : m->guides) ids.push_back(id);
        for (int id : ids) {
            const Guide* guide = m->GetGuide(id);
            if (!guide || guide->steps.empty() || !matches(guide->steps.front())) continue;
            engine::Log::Info("没有触发过才触发");
            if (m->IsTrigged(id)) continue;
            engine::Log::Info("没有触发过才触发" + std::to_string(id));
            // A guide set off by OpenWindow keeps the windows, since closing them all would also
            // shut the one just opened.
            const int first = guide->steps.front().trigger_type;
            if (first != static_cast<int>(TriggerType::OnBonusGuide) && first != static_cast<int>(TriggerType::OpenWindow))
                GuideExtendsWrap::CloseAllWindow();
            // Marked before the first step runs, so a trigger raised during that step finds the
            // guide already started.
            m->TokenTrigged(id);
            m->StartGuide(id, 0);
            return;
        }
        return;
    }
    engine::Log::Info("???????");
    // While step 2 runs, the trigger is compared with step 3, not with the step already showing.
    const TableGuide* next = m->GetNext();
    if (next && matches(*next)) m->ToNext();
}

} // namespace games
