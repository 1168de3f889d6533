#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "sdk/pages/RZSlotConfig.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
}

namespace sdk {

// One symbol of a reel: the award it stands for and where it was when the spin started.
class MachineItem : public engine::Behaviour {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<MachineItem>(*this); }

    RZAward data;
    engine::Vector3 startPos{};

    // Keeps the award and shows its sprite on the symbol's own image.
    void Layout(const RZAward& award, std::shared_ptr<engine::Sprite> sprite);
};

// One reel of the slot machine: a strip of one symbol per award (at most 9), h = symbol height +
// gap apart, that runs down `turns` - 1 full turns plus whatever brings the award symbol to height
// 0, along `curve` over `scrollTime` seconds. A symbol that leaves at the bottom (-(n - 2)h)
// re-enters at the top (2h), so the strip has no gap. The spin is a task of the reel: it dies with
// the page.
class ScrollMachine : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> matchineItem;
    std::vector<std::shared_ptr<engine::Sprite>> randomSprites;
    engine::Vector2 itemSize{117, 94};
    int interval = 15;
    int curIndex = 1;
    float itemHeightDis = 0;
    float topPos_y = 0;
    float bottomPos_y = 0;
    float frameDis = 0;
    int itemCount = 0;
    std::vector<engine::Ref<MachineItem>> machineItemList;
    std::function<void()> finishCallback;
    float runDis = 0;
    int stopId = 0;
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    int turns = 5;
    float scrollTime = 4;
    float curTime = 0;

    void Layout(int index);
    void StartScroll(int id, std::function<void()> action);

    float GetTotalDis();
    void SetPosition(float timePercent);
    MachineItem* GetAwardItem();

private:
    void AddMachineItem(int i, const RZAward& award);
    void SetItemStartPos();
    engine::Coroutine Scroll();
};

} // namespace sdk
