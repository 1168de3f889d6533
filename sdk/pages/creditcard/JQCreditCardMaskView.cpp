/*
 * Runs the mask page in one of two modes, chosen by the static values that Init stores before the
 * page is shown. As a guide it offers only Claim, which hands the envelope to the withdraw page;
 * otherwise Update reveals the lines by timer and finally the close button. Both ways can end by
 * storing the guide flag that later decides whether the card page's fallback is a guide again.
 */
#include "sdk/pages/creditcard/JQCreditCardMaskView.h"

#include "engine/core/Time.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/SDKExtendsReport.h"
#include "sdk/pages/creditcard/JQCreditCardView.h"
#include "sdk/pages/withdraw/JQWithdrawAccountView.h"
#include "sdk/pages/withdraw/JQWithdrawView.h"

namespace sdk {

void CreditCardMaskListener::OnDestroy() {
    auto& follow = JQCreaditCardEntranceModle::Instance()->JQCreaditCardEntranceGuide;
    if (_isGuide && follow) follow();
}

void JQCreditCardMaskView::Init(bool isGuide, std::optional<JQNewUserAmount> amount) {
    if (isGuide) SDKExtendsReport::Report(SDKExtendsReportEvent::credit_card_novice_show);
    _isGuide = isGuide;
    _amount = std::move(amount);
}

void JQCreditCardMaskView::Start() { SetUp(); }

// Reads _isGuide, so Init has to run earlier. The close button starts hidden in both modes, and
// only Update reveals it, outside the guide.
void JQCreditCardMaskView::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    JQWithdrawAccountView::WireButton(btn_close, this, &JQCreditCardMaskView::Close);
    JQWithdrawAccountView::WireButton(btn_close_mask, this, &JQCreditCardMaskView::Claim);
    if (auto* b = btn_close_mask.Get()) b->SetActive(_isGuide);
    if (auto* b = btn_claim.Get()) b->SetActive(_isGuide);
    if (auto* b = btn_close.Get()) b->SetActive(false);
    if (_isGuide) return;
    for (std::size_t i = 0; i < txts.size(); ++i)
        if (auto* line = txts[i].Get()) line->SetActive(i == 0);
}

void JQCreditCardMaskView::Update() {
    if (_isGuide || txts.empty() || timeIndex >= static_cast<int>(txts.size())) return;
    _time += engine::Time::DeltaTime();
    if (_time < 1) return;
    _time = 0;
    ++timeIndex;
    if (timeIndex < static_cast<int>(txts.size())) {
        if (auto* line = txts[static_cast<std::size_t>(timeIndex)].Get()) line->SetActive(true);
    } else if (auto* close = btn_close.Get()) {
        close->SetActive(true);
    }
}

void JQCreditCardMaskView::Close() {
    if (isLockView) return;
    Destroy();
    JQCreditCardView::SetCreditCardEntranceGuide(1);
}

void JQCreditCardMaskView::Claim() {
    if (isLockView) return;
    SDKExtendsReport::Report(SDKExtendsReportEvent::credit_card_novice_withdraw_click);
    // A non-cash envelope is paid by no withdrawal; the claim pays the envelope's own cash.
    if (_amount && _amount->rewardType != 2) {
        auto info = std::make_shared<JQWithdrawInfo>();
        info->amount = _amount->cash;
        info->type = JQWithdrawType::new_user_envelope;
        info->id = 1;
        // Copied out because the callback runs after this page is destroyed, when a later Init may
        // have replaced _amount.
        const int video = _amount->video;
        JQWithdrawView::ShowView(info, [video] {
            SDKExtendsReport::Report(SDKExtendsReportEvent::credit_card_novice_withdraw_success);
            SDKExtendsAFReport::Report(SDKExtendsReportAFEvent::novice_task_withdraw_success);
            if (video == 1) AdModel::Play("NoviceTask", AdType::reward, BannerType::size_smart, AdCallbacks{});
            if (JQCreditCardView::forgetNewUserEnvelope) JQCreditCardView::forgetNewUserEnvelope();
            // The guide is over once its payout went through.
            JQCreditCardView::SetCreditCardEntranceGuide(1);
        });
    }
    // Closed at once, without waiting for the payout; the guide flag waits for it.
    Destroy();
}

} // namespace sdk
