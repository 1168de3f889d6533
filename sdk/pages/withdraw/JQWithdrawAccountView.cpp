/*
 * Runs the shared flow of a payout page, from asking for the payee to applying the payout.
 * SetAccount chooses the input or the send panel, OnOk moves a checked entry to the send panel,
 * and OnSend applies at once for a bound account or binds it first. The payout and its success
 * callback must be set before SetAccount, which reads the payout for the amount and the report.
 * Requests can outlast the page, so their callbacks hold a reference to it and test that reference
 * before use.
 */
#include "sdk/pages/withdraw/JQWithdrawAccountView.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKExtendsReport.h"
#include "sdk/pages/withdraw/WithdrawAccountCheck.h"

namespace sdk {

void JQWithdrawAccountView::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

bool JQWithdrawAccountView::IsActive(const engine::Ref<engine::GameObject>& object) {
    auto* o = object.Get();
    return o && o->ActiveSelf();
}

void JQWithdrawAccountView::Wire() {
    // SetAccount calls this each time; without the flag a second call would add every handler
    // again and one tap would run its action twice.
    if (wired_) return;
    wired_ = true;
    WireButton(btn_ok, this, &JQWithdrawAccountView::OnOk);
    WireButton(btn_cancel, this, &JQWithdrawAccountView::OnCancel);
    WireButton(btn_send, this, &JQWithdrawAccountView::OnSend);
    WireButton(btn_back, this, &JQWithdrawAccountView::OnBack);
    WireButton(btn_reset, this, &JQWithdrawAccountView::OnReset);
    if (auto* field = emailInput.Get()) field->SetCharacterLimit(static_cast<int>(WithdrawAccountCheck::MaxEmailLength));
}

std::string JQWithdrawAccountView::SavedPayee() const { return _accountInfo ? _accountInfo->exts.payeeAccount : ""; }

void JQWithdrawAccountView::ShowPanels(bool input) {
    SetActive(inputBg, input);
    SetActive(sendBg, !input);
}

void JQWithdrawAccountView::HideAllPanels() {
    SetActive(inputBg, false);
    SetActive(sendBg, false);
}

void JQWithdrawAccountView::ShowInput() { ShowPanels(true); }

void JQWithdrawAccountView::SetAccount(std::optional<JQAccountInfo> saved) {
    Wire();
    // The payee is copied out here because saved is moved from further down.
    const std::string payee = saved ? saved->exts.payeeAccount : "";
    if (auto* label = labAmount.Get()) {
        const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : "";
        // Without login data the amount has no currency symbol, and without a payout it reads 0.
        label->SetText(symbol + (_withdrawInfo ? DoubleExtensions::ToCurrencyString(_withdrawInfo->amount, true) : "0"));
    }
    if (payee.empty()) {
        if (_withdrawInfo) JQWithdrawUtils::Report(SDKExtendsReportEvent::withdraw_show, *_withdrawInfo);
        SetActive(btn_reset, false);
        ShowInput();
    } else {
        _accountInfo = std::move(saved);
        if (auto* text = emailText.Get()) text->SetText(payee);
        ShowPanels(false);
        SetActive(btn_reset, true);
        // The hook runs for a saved account as well as after an entry accepted in OnOk.
        OnConfirmed();
    }
    if (auto* content = emailContent.Get()) content->GetTransform()->SetLocalScale({1, 1, 1});
}

void JQWithdrawAccountView::ShowBadAccount() const { JQToastView::Show("Invalid Account format", false, 2); }

void JQWithdrawAccountView::OnOk() {
    auto* field = emailInput.Get();
    const std::string text = WithdrawAccountCheck::Trim(field ? field->GetText() : "");
    if (!CheckAccount(text)) {
        ShowBadAccount();
        return;
    }
    // The label is more than display: SendUnbound reads the payee back from it, so it has to hold
    // the trimmed text that passed the check.
    if (auto* label = emailText.Get()) label->SetText(text);
    ShowPanels(false);
    OnConfirmed();
}

void JQWithdrawAccountView::OnCancel() {
    if (_withdrawInfo) JQWithdrawUtils::Report(SDKExtendsReportEvent::withdraw_quit, *_withdrawInfo);
    Close();
}

void JQWithdrawAccountView::Close() {
    if (!isLockView) Destroy();
}

void JQWithdrawAccountView::OnSend() {
    // One apply at a time: a tap while this payout is being applied does nothing.
    if (!_withdrawInfo || JQWithdrawUtils::IsApplying(*_withdrawInfo)) return;
    JQSDKCommon::ShowLoading();
    if (IsBound()) {
        // The type comes from the saved account, not from WalletType, because a page may accept
        // saved accounts of more than one type.
        _withdrawInfo->withdrawType = _accountInfo->withdrawType;
        Apply();
        return;
    }
    SendUnbound();
}

// Binds the payee on the send panel, then applies the payout with the wallet type the bind
// returns. The payout and the success callback are captured on their own, so they stay valid if
// the page is destroyed while the request runs.
void JQWithdrawAccountView::SendUnbound() {
    JQAccountInfo account;
    account.withdrawType = WalletType();
    account.exts.payeeAccount = emailText.Get() ? emailText.Get()->GetText() : "";
    auto self = engine::Ref<JQWithdrawAccountView>(this);
    auto info = _withdrawInfo;
    auto success = _withdrawSuccess;
    JQWithdrawUtils::BindAccount(
        account,
        [self, info, success, account](const std::string& withdrawType) {
            info->withdrawType = withdrawType;
            if (auto* page = self.Get()) {
                page->ShowPanels(false);
                // From here on the page counts as having a saved account, so SavedPayee returns
                // the payee just bound.
                page->_accountInfo = account;
            }
            // A page that went away while binding leaves the payout to go on without it.
            ApplyAndClose(self, info, success);
        },
        [self] {
            // After a failed bind OnBack returns to the input panel if no payee is saved;
            // otherwise it closes the page, unless locked.
            if (auto* page = self.Get()) page->OnBack();
        });
}

// The page goes away whether the payout was accepted or not. It is destroyed directly rather than
// through Close, so isLockView does not keep it open.
void JQWithdrawAccountView::ApplyAndClose(engine::Ref<JQCommonView> page, std::shared_ptr<JQWithdrawInfo> info,
                                          std::function<void()> withdrawSuccess) {
    JQWithdrawUtils::Withdraw(std::move(info), [page, withdrawSuccess](bool accepted) {
        if (accepted && withdrawSuccess) withdrawSuccess();
        if (auto* view = page.Get()) view->Destroy();
    });
}

void JQWithdrawAccountView::Apply() { ApplyAndClose(engine::Ref<JQCommonView>(this), _withdrawInfo, _withdrawSuccess); }

// With no saved payee, back means correcting the entry; with one, there is no entry step to return
// to and the page closes.
void JQWithdrawAccountView::OnBack() {
    if (SavedPayee().empty()) {
        ShowPanels(true);
        return;
    }
    Close();
}

void JQWithdrawAccountView::OnReset() {
    // The field starts from the saved payee, and _accountInfo is kept, so an unchanged entry can
    // still be recognised as the saved one.
    if (auto* field = emailInput.Get()) field->SetText(SavedPayee());
    ShowPanels(true);
}

} // namespace sdk
