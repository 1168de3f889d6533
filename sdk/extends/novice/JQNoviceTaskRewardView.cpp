/*
 * Shows the novice envelope and pays it out. Show stores the amount in a static and opens the
 * page; Start replaces it with the model's envelope if there is one, fills in the text and binds
 * the buttons. Withdraw then branches on rewardType: 1 goes to the withdrawal page and closes this
 * one only on success, while other values open the points mall and close at once.
 */
#include "sdk/extends/novice/JQNoviceTaskRewardView.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/extends/JQPointsMallModel.h"
#include "sdk/core/SDKExtendsReport.h"
#include "sdk/extends/novice/NoviceTaskModel.h"
#include "sdk/pages/withdraw/JQWithdrawView.h"

namespace sdk {
namespace {

// A missing object or button is skipped. The click handler holds a Ref rather than a raw pointer,
// so a click that arrives after the page is gone does nothing.
void Bind(engine::GameObject* object, engine::Ref<JQNoviceTaskRewardView> page, void (JQNoviceTaskRewardView::*action)()) {
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick.Add(page, [page, action] {
        if (auto* view = page.Get()) (view->*action)();
    });
}

void PlayAdvert() { AdModel::Play("NoviceTask", AdType::reward, BannerType::size_smart, AdCallbacks{}); }

} // namespace

void JQNoviceTaskRewardView::Show(const JQNewUserAmount& amount) {
    withdrawAmount = amount;
    SDKUIManager::Instance()->ShowView(ExtendsSceneType::NoviceTaskReward, nullptr);
}

void JQNoviceTaskRewardView::Start() {
    // The model's last envelope is the one to hand out; opened without one, the page keeps Show's.
    if (const JQNewUserAmount* envelope = NoviceTaskModel::Instance()->Envelope()) withdrawAmount = *envelope;
    const JQNewUserAmount amount = withdrawAmount.value_or(JQNewUserAmount{});
    const bool cash = amount.rewardType == 1;
    if (auto* text = amountText.Get()) {
        if (cash) {
            const auto& info = PlayerInfo::PlayerWithdrawInfo;
            // Cash is shown in account currency when a rate is known: 500 at rate 100 shows as 5.
            // Without a rate above 0 the raw cash is shown, which also avoids dividing by zero.
            const double shown = info && info->rate > 0 ? amount.cash / info->rate : amount.cash;
            const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : "";
            text->SetText(symbol + DoubleExtensions::ToCurrencyString(shown, true));
        } else {
            text->SetText(DoubleExtensions::ToCurrencyString(amount.cash, true));
        }
    }
    // For coins the decline button is shrunk to nothing instead of being deactivated, so its click
    // binding below is made in both cases.
    if (auto* decline = noThanksBtn.Get()) decline->GetTransform()->SetLocalScale(cash ? engine::Vector3::one() : engine::Vector3::zero());
    if (auto* turning = light.Get()) {
        // A half turn every two seconds, repeated without end; linear easing keeps the speed even
        // across restarts.
        engine::TweenRotate(turning, {0, 0, 180}, 2.0f, engine::RotateMode::FastBeyond360)
            ->SetLoops(-1, engine::LoopType::Restart)
            .SetEase(engine::Ease::Linear);
    }
    auto self = engine::Ref<JQNoviceTaskRewardView>(this);
    Bind(withdrawBtn.Get(), self, &JQNoviceTaskRewardView::OnWithdrawClick);
    Bind(noThanksBtn.Get(), self, &JQNoviceTaskRewardView::OnNoThanksBtnClick);
    SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_page_show);
}

void JQNoviceTaskRewardView::Withdraw() {
    SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_withdraw_click);
    if (!withdrawAmount) return;
    if (withdrawAmount->rewardType == 1) {
        auto info = std::make_shared<JQWithdrawInfo>();
        // The withdrawal gets the cash as the server sent it, not the converted figure that Start
        // displays.
        info->amount = withdrawAmount->cash;
        info->type = JQWithdrawType::new_user_envelope;
        info->id = 1;
        auto self = engine::Ref<JQNoviceTaskRewardView>(this);
        JQWithdrawView::ShowView(info, [self] {
            SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_withdraw_success);
            SDKExtendsAFReport::Report(SDKExtendsReportEvent::novice_task_withdraw_success);
            // Drops the mall's copy of the paid envelope, so its next opening checks the
            // withdrawal records again unless the stored reward flag is set.
            JQPointsMallModel::Instance()->newUserAmount.reset();
            if (auto* view = self.Get()) view->CloseView();
            // The page may be gone by now; withdrawAmount is static, so it can still be read after
            // CloseView.
            if (withdrawAmount && withdrawAmount->video == 1) PlayAdvert();
        });
        return;
    }
    JQPointsMallModel::Instance()->Show(std::shared_ptr<SDKViewLifeListener>());
    CloseView();
    if (withdrawAmount->video == 1) {
        // Cleared before the advert starts, so another Withdraw on this same stored amount does
        // not play it again.
        withdrawAmount->video = 0;
        PlayAdvert();
    }
}

void JQNoviceTaskRewardView::OnNoThanksBtnClick() {
    SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_withdraw_close);
    CloseView();
}

void JQNoviceTaskRewardView::CloseView() {
    if (isLockView) return;
    Destroy();
}

} // namespace sdk
