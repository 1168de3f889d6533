/*
 * Builds a reel's strip from the slot's awards and moves it so that a chosen award ends at height
 * 0. Layout has to run first, since it sets the distances and creates the symbols. StartScroll
 * then measures the run from where the symbols stand, stores their start positions and starts the
 * coroutine that places them frame by frame, so a later spin carries on from where the last one
 * stopped.
 */
#include "sdk/pages/boxes/ScrollMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Instantiate.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/AudioManager.h"
#include "sdk/core/SDKResConfig.h"
#include "sdk/pages/SlotModel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sdk {

void MachineItem::Layout(const RZAward& award, std::shared_ptr<engine::Sprite> sprite) {
    data = award;
    if (auto* image = GetGameObject()->GetComponent<engine::Image>()) image->SetSprite(std::move(sprite));
}

void ScrollMachine::Layout(int index) {
    curIndex = index;
    const auto& awards = SlotModel::Instance()->slotConfig.awards;
    const int n = std::min(static_cast<int>(awards.size()), 9);
    const float h = itemSize.y + static_cast<float>(interval);
    itemHeightDis = h;
    // At the default size h = 94 + 15 = 109, so nine awards give top 218, bottom -763 and frame
    // 981. Top minus bottom must equal the frame, or the wrap in SetPosition would leave a gap.
    topPos_y = 2 * h;
    bottomPos_y = -static_cast<float>(n - 2) * h;
    frameDis = static_cast<float>(n) * h;
    itemCount = n;
    for (int i = 0; i < n; ++i) AddMachineItem(i, awards[static_cast<std::size_t>(i)]);
}

void ScrollMachine::AddMachineItem(int i, const RZAward& award) {
    auto* source = matchineItem.Get();
    if (!source) return;
    engine::GameObject* symbol = engine::Instantiate(source, GetTransform());
    if (!symbol) return;
    symbol->SetName(engine::Format("scrollItem_{0}", i));
    symbol->SetActive(true);
    symbol->GetTransform()->SetLocalScale(engine::Vector3::one());
    if (auto* rect = symbol->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0, itemHeightDis - static_cast<float>(i) * itemHeightDis});
    auto* item = symbol->GetComponent<MachineItem>();
    if (!item) item = symbol->AddComponent<MachineItem>();
    machineItemList.emplace_back(item);
    const auto at = static_cast<std::size_t>(i);
    item->Layout(award, at < randomSprites.size() ? randomSprites[at] : nullptr);
}

void ScrollMachine::StartScroll(int id, std::function<void()> action) {
    stopId = id;
    finishCallback = std::move(action);
    // Needs stopId already set, as the distance is measured to the symbol with that id.
    runDis = GetTotalDis();
    SetItemStartPos();
    curTime = 0;
    StartCoroutine(Scroll());
}

MachineItem* ScrollMachine::GetAwardItem() {
    const std::string id = std::to_string(stopId);
    for (auto& ref : machineItemList)
        if (auto* item = ref.Get(); item && item->data.id == id) return item;
    return nullptr;
}

float ScrollMachine::GetTotalDis() {
    auto* award = GetAwardItem();
    // With no matching award y counts as 0, and the reel runs whole turns only.
    const float y = award ? award->GetTransform()->LocalPosition().y : 0;
    const float turnsDis = frameDis * static_cast<float>(turns - 1);
    // A symbol at or above 0 just drops by y. A lower one runs to the bottom and falls 2h from the
    // top: from -218 with nine symbols that is 545 + 218 = 763, on top of 4 x 981.
    if (y >= 0) return turnsDis + y;
    return turnsDis + std::fabs(y - bottomPos_y) + 2 * itemHeightDis;
}

void ScrollMachine::SetItemStartPos() {
    for (auto& ref : machineItemList)
        if (auto* item = ref.Get()) item->startPos = item->GetTransform()->LocalPosition();
}

engine::Coroutine ScrollMachine::Scroll() {
    co_await engine::Seconds(static_cast<float>(curIndex - 1) * 0.3f);
    while (true) {
        // Tested before the step, so the callback runs a frame after the last placement.
        if (curTime / scrollTime > 1) {
            if (auto* audio = AudioManager::Instance.Get()) audio->SoundPlay(ToString(SoundName::GameSlotStop), 1);
            if (finishCallback) finishCallback();
            co_return;
        }
        curTime += engine::Time::DeltaTime();
        SetPosition(curTime / scrollTime);
        co_await engine::NextFrame();
    }
}

void ScrollMachine::SetPosition(float timePercent) {
    const float d = curve.Evaluate(timePercent) * runDis;
    for (auto& ref : machineItemList) {
        auto* item = ref.Get();
        if (!item) continue;
        const float s = item->startPos.y;
        const float b = std::fabs(s - bottomPos_y);
        // Worked out from the start height, so rounding does not build up over frames. With nine
        // symbols, a start of -218 and d = 600, b is 545: the symbol has wrapped and stands 55
        // below the top, at 163.
        const float y = d < b ? s - d : topPos_y - std::fmod(d - b, frameDis);
        auto* t = item->GetTransform();
        t->SetLocalPosition({t->LocalPosition().x, y, 0});
    }
}

} // namespace sdk
