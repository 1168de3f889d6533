/*
 * Supplies what each currency page does differently from the shared payout flow: its account
 * check, which saved accounts count and, for two of them, the guide to the wallet's app. The
 * guided pages move between panels by hiding one and showing the next, and the active panel is the
 * only record of the step reached. When the app regains focus, they read that panel and the
 * install state to decide whether to move on.
 */
#include "sdk/pages/withdraw/JQWithdrawCurrencyViews.h"

#include "engine/device/Application.h"
#include "engine/resources/Resources.h"
#include "engine/text/Json.h"
#include "engine/ui/Text.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKExtendsReport.h"
#include "sdk/pages/withdraw/WithdrawAccountCheck.h"
#include "sdk/pages/withdraw/WithdrawWallets.h"

namespace sdk {
namespace {

void Report(const char* name) { SDKExtendsReport::Report(name); }

// True only when there is a saved account, the label exists and both texts match exactly. Any
// other case counts as not bound, which sends the payout through a bind first.
bool ShownIsSaved(const std::optional<JQAccountInfo>& saved, const engine::Ref<engine::Text>& shown) {
    auto* text = shown.Get();
    return saved && text && saved->exts.payeeAccount == text->GetText();
}

} // namespace

// The asset is looked up and parsed on every call. If it is missing or cannot be parsed, the
// caller gets a default-constructed set, never a null.
WithdrawWallets WithdrawWallets::Load() {
    auto asset = engine::Resources::Load<engine::TextAsset>("WithdrawWallets");
    if (!asset) return {};
    auto wallets = engine::json::Parse<WithdrawWallets>(asset->Text());
    return wallets ? *wallets : WithdrawWallets{};
}

// Thailand.
void JQWithdrawView_THB::ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess) {
    // The page class given here must be the component on the view that the scene type opens; if it
    // is not found there, nothing is set up.
    OpenWithAccounts<JQWithdrawView_THB>(SceneCommonType::Withdraw_THB, std::move(info), std::move(withdrawSuccess));
}
bool JQWithdrawView_THB::CheckAccount(const std::string& text) const { return WithdrawAccountCheck::IsThaiAccount(text); }
// If the player resets and enters another account, OnSend binds that one instead of paying to the
// saved one; entering the same account again skips the bind.
bool JQWithdrawView_THB::IsBound() const { return ShownIsSaved(_accountInfo, emailText); }

// Russia.
void JQWithdrawView_RUB::ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess) {
    OpenWithAccounts<JQWithdrawView_RUB>(SceneCommonType::Withdraw_RUB, std::move(info), std::move(withdrawSuccess));
}
bool JQWithdrawView_RUB::CheckAccount(const std::string& text) const { return WithdrawAccountCheck::IsRussianAccount(text); }
bool JQWithdrawView_RUB::IsBound() const { return ShownIsSaved(_accountInfo, emailText); }

// Nigeria: accounts bound before the carrier got its country suffix count as saved.
void JQWithdrawView_NGN::ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess) {
    OpenWithAccounts<JQWithdrawView_NGN>(SceneCommonType::Withdraw_NGN, std::move(info), std::move(withdrawSuccess));
}
// Both spellings are accepted for saved accounts, while a new bind uses only the suffixed
// WalletType. The list is read to its end, so if both kinds are present the later one is kept.
bool JQWithdrawView_NGN::IsSaved(const JQAccountInfo& account) const {
    return account.withdrawType == "CarrierBilling-NG" || account.withdrawType == "CarrierBilling";
}
bool JQWithdrawView_NGN::CheckAccount(const std::string& text) const { return WithdrawAccountCheck::IsNigerianAccount(text); }

// The guided pages.
void JQWithdrawGuidedView::Wire() {
    // The flag has to be tested before the base call, because the base sets it; tested afterwards,
    // it would leave the guide buttons without handlers.
    if (wired_) return;
    JQWithdrawAccountView::Wire();
    WireButton(btn_close_ok, this, &JQWithdrawGuidedView::OnCloseOk);
    WireButton(btn_close_cancel, this, &JQWithdrawGuidedView::OnCloseCancel);
    WireButton(btn_enter_click, this, &JQWithdrawGuidedView::OnEnterClick);
    WireButton(btn_enter_cancle, this, &JQWithdrawGuidedView::OnEnterCancel);
    WireButton(btn_email_ok, this, &JQWithdrawGuidedView::OnEmailOk);
    WireButton(btn_email_cancel, this, &JQWithdrawGuidedView::OnEmailCancel);
    WireButton(btn_go_register, this, &JQWithdrawGuidedView::OnGoRegister);
}

void JQWithdrawGuidedView::SetAccount(std::optional<JQAccountInfo> saved) {
    Wire();
    // All panels are hidden first, since the base call then shows only the one that fits and would
    // not hide a guide panel left open.
    HideAllPanels();
    SetActive(closeBg, false);
    SetActive(enterBg, false);
    SetActive(emailBg, false);
    JQWithdrawAccountView::SetAccount(std::move(saved));
}

// Only the two named panels change, so the caller must name the one that is really showing or two
// will be open together.
void JQWithdrawGuidedView::Switch(const engine::Ref<engine::GameObject>& hide, const engine::Ref<engine::GameObject>& show) {
    SetActive(hide, false);
    SetActive(show, true);
}

// Cancel only asks for confirmation here. The quit is reported and the page closed in OnCloseOk,
// and OnCloseCancel brings the input panel back.
void JQWithdrawGuidedView::OnCancel() {
    Switch(inputBg, closeBg);
    ReportClosing();
}

void JQWithdrawGuidedView::OnCloseOk() {
    if (_withdrawInfo) JQWithdrawUtils::Report(SDKExtendsReportEvent::withdraw_quit, *_withdrawInfo);
    Close();
}

void JQWithdrawGuidedView::OnCloseCancel() { Switch(closeBg, inputBg); }

// Brazil.
void JQWithdrawView_BRL::ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess) {
    OpenWithAccounts<JQWithdrawView_BRL>(SceneCommonType::Withdraw_BRL, std::move(info), std::move(withdrawSuccess));
}

void JQWithdrawView_BRL::Wire() {
    // The same guard as in the guided base, needed again at this level: without it a second set-up
    // would add the two register handlers twice.
    if (wired_) return;
    JQWithdrawGuidedView::Wire();
    WireButton(btn_register, this, &JQWithdrawView_BRL::OnGoRegister);
    WireButton(btn_register_cancel, this, &JQWithdrawView_BRL::OnRegisterCancel);
}

bool JQWithdrawView_BRL::CheckAccount(const std::string& text) const { return WithdrawAccountCheck::IsEmail(text); }
void JQWithdrawView_BRL::ShowBadAccount() const { JQToastView::ShowEmailFail(); }
bool JQWithdrawView_BRL::WalletInstalled() const {
    return PlatformUtil::GetInstance()->IsInstalled(WithdrawWallets::Load().pagBankPackage);
}

// Reached only when no payee is saved. With the wallet's app installed the player can enter the
// account at once; otherwise the enter panel offers the store first.
void JQWithdrawView_BRL::ShowInput() {
    SetActive(sendBg, false);
    if (WalletInstalled()) SetActive(inputBg, true);
    else SetActive(enterBg, true);
}

// The panel is left as it is, so on return from the store OnApplicationFocus still finds the enter
// panel active and can move on once the app is installed.
void JQWithdrawView_BRL::OnGoRegister() {
    Report("PagBank_Click");
    engine::Application::OpenURL(WithdrawWallets::Load().PagBankStorePage());
}

void JQWithdrawView_BRL::OnEnterClick() { OnGoRegister(); }
// Declining the store does not end the payout; the player goes on without the app.
void JQWithdrawView_BRL::OnEnterCancel() { Switch(enterBg, emailBg); }
void JQWithdrawView_BRL::OnEmailOk() { Switch(emailBg, inputBg); }
// On this page, cancelling at the e-mail panel quits: it reports the quit and closes the page
// without the confirmation panel.
void JQWithdrawView_BRL::OnEmailCancel() { OnCloseOk(); }
void JQWithdrawView_BRL::OnRegisterCancel() { SetActive(registerBg, false); }

void JQWithdrawView_BRL::OnApplicationFocus(bool hasFocus) {
    // The install check comes last, so the wallet list is read only when the enter panel is
    // showing. Coming back without the app leaves that panel in place.
    if (hasFocus && IsActive(enterBg) && WalletInstalled()) Switch(enterBg, emailBg);
}

// The Philippines: the marketplace app's wallet.
void JQWithdrawView_PHP::ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess) {
    OpenWithAccounts<JQWithdrawView_PHP>(SceneCommonType::Withdraw_PHP, std::move(info), std::move(withdrawSuccess));
}

bool JQWithdrawView_PHP::CheckAccount(const std::string& text) const { return WithdrawAccountCheck::IsPhilippineAccount(text); }
bool JQWithdrawView_PHP::WalletInstalled() const {
    return PlatformUtil::GetInstance()->IsInstalled(WithdrawWallets::Load().lazadaPackage);
}

// Each branch reports the panel it shows. Every switch to the input or e-mail panel further down
// sends the matching report too, except the return from the quit confirmation.
void JQWithdrawView_PHP::ShowInput() {
    SetActive(sendBg, false);
    if (WalletInstalled()) {
        SetActive(inputBg, true);
        Report(SDKExtendsReportEvent::ph_withdraw_email_pageshow);
    } else {
        SetActive(enterBg, true);
        Report(SDKExtendsReportEvent::ph_withdraw_account1_pageshow);
    }
}

void JQWithdrawView_PHP::OnConfirmed() { Report(SDKExtendsReportEvent::ph_withdraw_email_success_pageshow); }
void JQWithdrawView_PHP::ReportClosing() { Report(SDKExtendsReportEvent::ph_withdraw_close_pageshow); }
void JQWithdrawView_PHP::OpenWallet() { engine::Application::OpenURL(WithdrawWallets::Load().lazadaWalletUrl); }

// Unlike the Brazilian page, this one goes straight to the input panel while the wallet opens, so
// the focus handler finds neither guide panel active on return and changes nothing.
void JQWithdrawView_PHP::OnEnterClick() {
    OpenWallet();
    Switch(enterBg, inputBg);
    Report(SDKExtendsReportEvent::ph_withdraw_email_pageshow);
    Report("LAZADA_Click");
}

void JQWithdrawView_PHP::OnEnterCancel() {
    Switch(enterBg, emailBg);
    Report(SDKExtendsReportEvent::ph_withdraw_account2_pageshow);
}

void JQWithdrawView_PHP::OnEmailOk() {
    Switch(emailBg, inputBg);
    Report(SDKExtendsReportEvent::ph_withdraw_email_pageshow);
}

// Cancel does not quit here: it opens the wallet and moves on to the input panel, with the same
// two reports as OnEnterClick.
void JQWithdrawView_PHP::OnEmailCancel() {
    OpenWallet();
    Switch(emailBg, inputBg);
    Report(SDKExtendsReportEvent::ph_withdraw_email_pageshow);
    Report("LAZADA_Click");
}

// No panel changes here; if the app is installed by the time the player returns, the focus handler
// moves the guide on.
void JQWithdrawView_PHP::OnGoRegister() {
    Report("LAZADA_Click");
    OpenWallet();
}

void JQWithdrawView_PHP::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus || !WalletInstalled()) return;
    // One focus moves the guide one step. From the enter panel the first return shows the e-mail
    // panel and the next one the input panel; with two separate tests a single return would skip
    // the e-mail panel.
    if (IsActive(enterBg)) {
        Switch(enterBg, emailBg);
        Report(SDKExtendsReportEvent::ph_withdraw_account2_pageshow);
    } else if (IsActive(emailBg)) {
        Switch(emailBg, inputBg);
        Report(SDKExtendsReportEvent::ph_withdraw_email_pageshow);
    }
}

} // namespace sdk
