/*
 * Builds the wheel from TurntableModel's awards and runs a spin from tap to settlement. Start
 * wires the buttons and calls Layout, which makes the sectors and balls. A spin passes through
 * PlayClick, the advert, GameStart, the model's request, Play and GameEnd, in that order.
 * isLockView is held along that whole chain, and each branch that leaves it early must release it,
 * or the page could neither spin nor close.
 */
#include "sdk/pages/dormant/JQTurntableView.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ButtonCustom.h"
#include "sdk/core/AudioManager.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKResConfig.h"
#include "sdk/pages/TurntableModel.h"
#include "sdk/pages/boxes/BoxPageSupport.h"

#include <cmath>

namespace sdk {
namespace {

// Where the rim's balls sit, from the wheel's centre.
constexpr float BallRadius = 262;

// Folds the angle into the range from -180 to 180, so 270 becomes -90 and the spin's start stays
// near zero.
float CurrentAngle(engine::Transform* wheel) {
    float z = wheel->LocalEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

}  // namespace

void JQTurntableView::Start() {
    JQView::Start();
    engine::Ref<JQTurntableView> self(this);
    if (auto* b = backBtn.Get()) b->onClick.Add(self, [self] {
        if (auto* view = self.Get()) view->CloseView();
    });
    if (auto* b = playBtn.Get()) {
        b->isOpenClickScale = true;
        b->onClick.Add(self, [self] {
            if (auto* view = self.Get()) view->PlayClick();
        });
    }
    Layout();
}

void JQTurntableView::Layout() {
    const auto& awards = TurntableModel::Instance()->config.awards;
    const int count = static_cast<int>(awards.size());
    // An empty award list also ends here, ahead of the division by count.
    if (count == 0 || !itemOri || !itemParent) return;
    const float angle = 360.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(itemOri.Get(), itemParent.Get(), false);
        if (!copy) continue;
        copy->SetName("item" + std::to_string(i));
        copy->SetActive(true);
        copy->GetTransform()->SetAsFirstSibling();  // later sectors lie below earlier ones
        auto* item = copy->GetComponent<JQTurntableItem>();
        if (!item) continue;
        item->Layout(angle, i, awards[i]);
        // Moved only after the sector's own Layout has turned and scaled it; `true` keeps its
        // place on screen under the new parent.
        if (auto* text = item->awardText.Get(); text && textParent) text->GetTransform()->SetParent(textParent.Get(), true);
        // Kept in award order, because Play uses the won index to pick the sector to flash.
        items.emplace_back(item);
        // A ball on the edge between this sector and the next: one tick of the pointer per sector.
        if (ballOri && wheel) {
            engine::GameObject* ball = engine::Instantiate(ballOri.Get(), wheel.Get(), false);
            if (!ball) continue;
            ball->SetName("ball");
            ball->SetActive(true);
            // Sector i is centred at i times the angle, so its far edge is half a sector on. With
            // 8 sectors, ball 0 sits at 22.5 degrees, about (-100, 242); x is negative because
            // positive angles run anticlockwise from the top.
            const float edge = (static_cast<float>(i) + 0.5f) * angle * engine::Mathf::Deg2Rad;
            ball->GetTransform()->SetLocalPosition({-BallRadius * std::sin(edge), BallRadius * std::cos(edge), 0});
        }
    }
}

// The wheel turns back by the sector's own angle. For index 2 of 8 that is -90, which the floor
// brings to 270. A count of zero or less gives 0.
float JQTurntableView::RestAngle(int index, int count) {
    if (count <= 0) return 0;
    const float angle = -360.0f / static_cast<float>(count) * static_cast<float>(index);
    return angle - 360.0f * std::floor(angle / 360.0f);  // 0 to 360
}

void JQTurntableView::PlayClick() {
    if (auto* audio = AudioManager::Instance.Get()) audio->SoundPlay(ToString(SoundName::GameEnsure), 1);
    if (isLockView) return;
    auto* model = TurntableModel::Instance();
    model->ReportEvent_spinClick();
    // Tested before the lock is taken, so this return has nothing to release.
    if (model->IsUpLimit()) {
        JQToastView::ShowLimitTips();
        return;
    }
    isLockView = true;
    engine::Ref<JQTurntableView> self(this);
    PlayRewardedAdvert(
        "Turntable",
        [self] {
            if (auto* view = self.Get()) view->GameStart();
        },
        [self] {
            if (auto* view = self.Get()) view->isLockView = false;
        },
        engine::Ref<engine::Object>(this));
}

// Runs once the advert has been earned, with the lock still held; a refused request releases it.
void JQTurntableView::GameStart() {
    engine::Ref<JQTurntableView> self(this);
    TurntableModel::Instance()->ReqFinished(
        [self] {
            if (auto* view = self.Get()) view->Play();
        },
        [self] {
            if (auto* view = self.Get()) view->isLockView = false;
        });
}

void JQTurntableView::Play() {
    auto* model = TurntableModel::Instance();
    const int won = model->ResultIndex();
    engine::Transform* turning = wheel.Get();
    // No tween will start here, so no GameEnd would follow to release the lock.
    if (won < 0 || !turning) {
        isLockView = false;
        return;
    }
    // Clockwise, SpinTurns whole turns and on to the won sector's rest.
    const float from = CurrentAngle(turning);
    const float rest = RestAngle(won, static_cast<int>(model->config.awards.size()));
    float to = from - 360.0f * SpinTurns;
    // Goes on clockwise by the remainder, from 0 to just under 360 degrees. From 0 with a rest of
    // 270, `to` is -1800 and the remainder 90, so the wheel stops at -1890, which is 270 again
    // after whole turns.
    to -= std::fmod(std::fmod(to - rest, 360.0f) + 360.0f, 360.0f);
    engine::Ref<JQTurntableView> self(this);
    engine::Ref<engine::Transform> target(turning);
    // Shared by the tween's getter and setter, which both run after this function has returned.
    // Keeping the value here avoids reading it back from the transform, whose angles would lose
    // the count of turns.
    auto angle = std::make_shared<float>(from);
    engine::Tweens::To([angle] { return *angle; },
                       [angle, target](float value) {
                           *angle = value;
                           if (auto* t = target.Get()) t->SetLocalEulerAngles({0, 0, value});
                       },
                       to, SpinSeconds)
        ->SetEase(engine::Ease::OutQuart)
        .SetTarget(target)
        .OnComplete([self, won] {
            auto* view = self.Get();
            if (!view) return;
            if (won < static_cast<int>(view->items.size()))
                if (auto* item = view->items[won].Get()) item->AwardEffect();
            view->StartCoroutine(view->GameEnd());
        });
}

void JQTurntableView::UpdateBtn() {}

engine::Coroutine JQTurntableView::GameEnd() {
    // As long as the won sector's flash, 0.3 seconds of hold and 0.7 of fade, so the settlement
    // opens when it has ended.
    co_await engine::Seconds(1);
    isLockView = false;
    TurntableModel::Instance()->ShowSettlement();
    ++playTimes;
}

void JQTurntableView::CloseView() {
    // Closing is refused during a spin, so the page stays until the award has been handed to the
    // settlement.
    if (isLockView) return;
    Destroy();
    ReportEvent_pageQuitClick();
}

} // namespace sdk
