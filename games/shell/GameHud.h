#pragma once
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/UI.h"

#include <string>
#include <vector>

namespace games {

// What the board games' HUDs share: the mascot, which comes in, looks around every 5 s while idle
// and goes back to idle after any other clip but its cheer, and the praise tips that pop up above
// the board before the mascot laughs. Every step that comes later holds a reference to the view.
class GameHud : public fw::UI {
public:
    std::vector<engine::Ref<engine::GameObject>> tipsList;
    engine::Ref<engine::SkeletonAnimation> armature;
    bool isInit = false;
    bool idle = false;
    engine::Vector3 startPos{0, 258, 0};

    void ComeInAnimation(bool isInit);

protected:
    // Tip `index` grows from `fromScale` to 1.2 while it rises to 200, holds, and shrinks away;
    // then the mascot laughs.
    void PlayTip(int index, float fromScale);
    void PlayMascot(const std::string& clip, bool once);
    void OnMascotLoop(const std::string& clip);
    void LookAround();
};

} // namespace games
