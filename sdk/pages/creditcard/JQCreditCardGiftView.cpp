/*
 * Leads the player through two panels on one page, first the gift and then the e-mail input, and
 * sends the entered address to be bound. Start runs SetUp, which wires the buttons; OnClaim swaps
 * the panels and OnBind checks and sends. The binding_ flag ties OnBind and OnClose together, so
 * the page can be neither submitted twice nor closed by its button while a request is open.
 */
#include "sdk/pages/creditcard/JQCreditCardGiftView.h"

#include "engine/ui/InputField.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKExtendsReport.h"
#include "sdk/pages/withdraw/JQWithdrawAccountView.h"
#include "sdk/pages/withdraw/JQWithdrawUtils.h"
#include "sdk/pages/withdraw/WithdrawAccountCheck.h"

namespace sdk {

void JQCreditCardGiftView::Start() { SetUp(); }

void JQCreditCardGiftView::SetUp() {
    // A second call would add each button handler again.
    if (setUp_) return;
    setUp_ = true;
    if (auto* gift = GiftView.Get()) gift->SetActive(true);
    if (auto* input = EmailInputView.Get()) input->SetActive(false);
    if (auto* field = emailInput.Get()) field->SetCharacterLimit(static_cast<int>(WithdrawAccountCheck::MaxEmailLength));
    JQWithdrawAccountView::WireButton(btnClaim, this, &JQCreditCardGiftView::OnClaim);
    JQWithdrawAccountView::WireButton(btnBind, this, &JQCreditCardGiftView::OnBind);
    JQWithdrawAccountView::WireButton(btnClose, this, &JQCreditCardGiftView::OnClose);
}

void JQCreditCardGiftView::OnClaim() {
    if (auto* gift = GiftView.Get()) gift->SetActive(false);
    if (auto* input = EmailInputView.Get()) input->SetActive(true);
}

void JQCreditCardGiftView::OnClose() {
    if (!isLockView && !binding_) Destroy();
}

void JQCreditCardGiftView::OnBind() {
    if (binding_) return;
    // The trimmed text is both checked and sent; a missing input field counts as empty text.
    const std::string email = WithdrawAccountCheck::Trim(emailInput.Get() ? emailInput.Get()->GetText() : "");
    if (!WithdrawAccountCheck::IsEmail(email)) {
        JQToastView::ShowEmailFail();
        return;
    }
    binding_ = true;
    auto self = engine::Ref<JQCreditCardGiftView>(this);
    auto unlock = [self] {
        if (auto* page = self.Get()) page->binding_ = false;
    };
    // The page may be gone when the answer comes, so it is reached through self, while the report
    // and the toast run either way.
    JQWithdrawUtils::BindEmail(email, [self, unlock] {
        unlock();
        SDKExtendsReport::Report(SDKExtendsReportEvent::email_send, {{"page_name", "CreditCardGift"}});
        if (auto* page = self.Get()) page->Destroy();
        JQToastView::Show("Info submitted successfully.\nPlay and watch ads for more cash.", false, 2);
    }, unlock);
}

} // namespace sdk
