#pragma once
#include <string>

namespace games {

class GuideManagerComponent;

// Hands an arriving trigger to the guides: with no guide running it starts the first guide whose
// first step waits for exactly this trigger (and has not started before, with trigger-once); with a
// guide running it moves on when the next step waits for it.
class GuideTrigger {
public:
    explicit GuideTrigger(GuideManagerComponent* manager) : manager(manager) {}

    GuideManagerComponent* manager;

    void CheckTriggerGuide(int triggerType, const std::string& trigger1, const std::string& trigger2);
};

} // namespace games
