/*
 * Runs the payout page for DANA and OVO wallets, with one panel for entering an account and one
 * for sending. ShowView fetches the bound accounts and opens the page once they arrive;
 * SetAccounts then selects a bound wallet or starts a new DANA entry. OnOk checks the input and
 * moves to the send panel. OnSend applies at once for a bound account and otherwise binds the new
 * one first. _accountInfo is the account in use, and its presence in _accountInfos decides between
 * those two paths.
 */
#include "sdk/pages/withdraw/JQWithdrawView_IDR.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKExtendsReport.h"
#include "sdk/pages/withdraw/JQWithdrawAccountView.h"
#include "sdk/pages/withdraw/JQWithdrawUtils.h"
#include "sdk/pages/withdraw/WithdrawAccountCheck.h"

namespace sdk {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

std::string FieldText(const engine::Ref<engine::InputField>& field) { return field.Get() ? field.Get()->GetText() : ""; }

// The comparison is exact and case-sensitive; bound accounts of other types are passed over.
bool IsWallet(const std::string& type) { return type == "DANA" || type == "OVO"; }

} // namespace

void JQWithdrawView_IDR::ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess) {
    // When the accounts can't be fetched, GetAccountInfo shows its toast and this callback does
    // not run, so no page opens.
    JQWithdrawUtils::GetAccountInfo([info, withdrawSuccess](const std::vector<JQAccountInfo>& accounts) {
        auto* object = SDKUIManager::Instance()->ShowView(SceneCommonType::Withdraw_IDR, nullptr);
        auto* page = object ? object->GetComponent<JQWithdrawView_IDR>() : nullptr;
        if (!page) return;
        // Both fields are set before SetAccounts, which reads the amount for its label and may
        // report the request.
        page->_withdrawInfo = info;
        page->_withdrawSuccess = withdrawSuccess;
        page->SetAccounts(accounts);
    });
}

void JQWithdrawView_IDR::Wire() {
    // A second pass would add each handler again, and one tap on send would then run OnSend twice.
    if (wired_) return;
    wired_ = true;
    JQWithdrawAccountView::WireButton(account_btn_ok, this, &JQWithdrawView_IDR::OnOk);
    JQWithdrawAccountView::WireButton(account_btn_cancel, this, &JQWithdrawView_IDR::OnCancel);
    JQWithdrawAccountView::WireButton(account_btn_send, this, &JQWithdrawView_IDR::OnSend);
    JQWithdrawAccountView::WireButton(account_btn_back, this, &JQWithdrawView_IDR::OnBack);
    auto self = engine::Ref<JQWithdrawView_IDR>(this);
    // The type is captured as a bare pointer, which holds because both calls pass string literals;
    // a temporary string's text would be gone by the time of the click.
    auto wallet = [self](const engine::Ref<engine::GameObject>& button, const char* type) {
        auto* control = button.Get() ? button.Get()->GetComponent<engine::Button>() : nullptr;
        if (!control) return;
        control->onClick.Add(self, [self, type] {
            if (auto* page = self.Get()) page->ChooseWallet(type);
        });
    };
    wallet(btn_ovo, "OVO");
    wallet(btn_dana, "DANA");
    for (auto* field : {accountInput.Get(), nameInput.Get()})
        if (field) field->SetCharacterLimit(static_cast<int>(WithdrawAccountCheck::MaxAccountLength));
}

void JQWithdrawView_IDR::ShowPanels(bool input) {
    SetActive(accountInputBg, input);
    SetActive(accountSendBg, !input);
}

void JQWithdrawView_IDR::SetAccounts(const std::vector<JQAccountInfo>& accounts) {
    Wire();
    _accountInfos.clear();
    // Each account gets its own shared object, so _accountInfo can point at a list entry and
    // IsListed can recognise it by address.
    for (const auto& account : accounts) _accountInfos.push_back(std::make_shared<JQAccountInfo>(account));
    _accountInfo.reset();
    // The first DANA or OVO account in the server's order wins: for OVO followed by DANA, OVO is
    // chosen.
    for (const auto& account : _accountInfos)
        if (IsWallet(account->withdrawType)) {
            _accountInfo = account;
            break;
        }
    if (auto* label = labAmount.Get()) {
        const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : "";
        label->SetText(symbol + (_withdrawInfo ? DoubleExtensions::ToCurrencyString(_withdrawInfo->amount, true) : "0"));
    }
    if (_accountInfo) {
        SetText(accountText, _accountInfo->exts.payeeAccount);
        SetText(nameText, _accountInfo->exts.payeeName);
        ShowPanels(false);
    } else {
        // This object is never added to _accountInfos, which is what makes OnSend bind it before
        // the apply.
        _accountInfo = std::make_shared<JQAccountInfo>();
        _accountInfo->withdrawType = "DANA";
        ShowPanels(true);
        if (_withdrawInfo) JQWithdrawUtils::Report(SDKExtendsReportEvent::withdraw_show, *_withdrawInfo);
    }
    // The argument refers to the very field that ChooseWallet assigns; assigning a string to
    // itself changes nothing.
    ChooseWallet(_accountInfo->withdrawType);
    if (auto* content = accountContent.Get()) content->GetTransform()->SetLocalScale({1, 1, 1});
}

void JQWithdrawView_IDR::ChooseWallet(const std::string& withdrawType) {
    if (!_accountInfo) return;
    _accountInfo->withdrawType = withdrawType;
    engine::Image* chosen = nullptr;
    if (withdrawType == "OVO") chosen = img_ovo.Get();
    else if (withdrawType == "DANA") chosen = img_dana.Get();
    else return;
    // Both marks are set on each choice, so the earlier selection is cleared along with setting
    // the new one.
    if (auto* ovo = img_ovo.Get()) ovo->SetSprite(chosen == ovo ? spr_select : spr_unselect);
    if (auto* dana = img_dana.Get()) dana->SetSprite(chosen == dana ? spr_select : spr_unselect);
    // The chosen wallet's logo is the image that holds its mark.
    auto* parent = chosen ? chosen->GetTransform()->Parent() : nullptr;
    auto* logo = parent ? parent->GetGameObject()->GetComponent<engine::Image>() : nullptr;
    if (auto* select = img_select.Get(); select && logo) {
        select->SetSprite(logo->GetSprite());
        select->SetColor(logo->GetColor());
    }
}

// The account is checked before the name, so with both wrong only the account toast appears.
// Nothing is stored and the panel stays until both pass.
void JQWithdrawView_IDR::OnOk() {
    const std::string account = WithdrawAccountCheck::Trim(FieldText(accountInput));
    if (!WithdrawAccountCheck::IsIndonesianAccount(account)) {
        JQToastView::Show("Invalid Account format", false, 2);
        return;
    }
    const std::string name = WithdrawAccountCheck::Trim(FieldText(nameInput));
    if (!WithdrawAccountCheck::IsIndonesianName(name)) {
        JQToastView::Show("Invalid Name format", false, 2);
        return;
    }
    SetText(accountText, account);
    SetText(nameText, name);
    if (_accountInfo) {
        _accountInfo->exts.payeeAccount = account;
        _accountInfo->exts.payeeName = name;
    }
    ShowPanels(false);
}

// Compares addresses, not contents: a typed account equal to a bound one still counts as new and
// goes through the bind.
bool JQWithdrawView_IDR::IsListed() const {
    for (const auto& account : _accountInfos)
        if (account == _accountInfo) return true;
    return false;
}

void JQWithdrawView_IDR::OnSend() {
    // Stops a second tap before it shows another loading page for a payout that is already being
    // applied.
    if (!_withdrawInfo || !_accountInfo || JQWithdrawUtils::IsApplying(*_withdrawInfo)) return;
    JQSDKCommon::ShowLoading();
    if (IsListed()) {
        // The wallet type goes into the request before Apply, because the request body is built
        // from it.
        _withdrawInfo->withdrawType = _accountInfo->withdrawType;
        Apply();
        return;
    }
    // Works on a copy, so the added zero goes to the server while the page keeps the number as the
    // player typed it.
    JQAccountInfo account = *_accountInfo;
    // DANA numbers are bound with the leading "0" a player may leave out; OVO ones as entered.
    if (account.withdrawType == "DANA" && !WithdrawAccountCheck::IsIndonesianAccountWithZero(account.exts.payeeAccount)) {
        // For example 81234567890 becomes 081234567890 and is tested again. A number that fails
        // even then is refused, and the loading page shown above has to be hidden on this way out.
        const std::string withZero = "0" + account.exts.payeeAccount;
        if (!WithdrawAccountCheck::IsIndonesianAccountWithZero(withZero)) {
            JQSDKCommon::HideLoading();
            JQToastView::Show("Invalid Account format", false, 2);
            return;
        }
        account.exts.payeeAccount = withZero;
    }
    // The bind may be answered after the page is gone. The request and callback are therefore held
    // on their own, and the apply can go ahead without reading the page's fields.
    auto self = engine::Ref<JQWithdrawView_IDR>(this);
    auto info = _withdrawInfo;
    auto success = _withdrawSuccess;
    JQWithdrawUtils::BindAccount(
        account,
        [self, info, success](const std::string& withdrawType) {
            info->withdrawType = withdrawType;
            JQWithdrawAccountView::ApplyAndClose(self, info, success);
        },
        [self] {
            // The account is still unlisted at this point, so OnBack returns to the input panel
            // with the typed values instead of closing.
            if (auto* page = self.Get()) page->OnBack();
        });
}

void JQWithdrawView_IDR::Apply() {
    JQWithdrawAccountView::ApplyAndClose(engine::Ref<JQCommonView>(this), _withdrawInfo, _withdrawSuccess);
}

void JQWithdrawView_IDR::OnBack() {
    // Only a new account has an input step to return to; a bound one closes the page. The fields
    // are refilled from the stored account, so they show the trimmed values.
    if (_accountInfo && !IsListed()) {
        ShowPanels(true);
        SetText(accountText, _accountInfo->exts.payeeAccount);
        SetText(nameText, _accountInfo->exts.payeeName);
        if (auto* field = accountInput.Get()) field->SetText(_accountInfo->exts.payeeAccount);
        if (auto* field = nameInput.Get()) field->SetText(_accountInfo->exts.payeeName);
        ChooseWallet(_accountInfo->withdrawType);
        return;
    }
    Close();
}

void JQWithdrawView_IDR::OnCancel() {
    // Reported before Close, since the request is read from the page that Close may destroy.
    if (_withdrawInfo) JQWithdrawUtils::Report(SDKExtendsReportEvent::withdraw_quit, *_withdrawInfo);
    Close();
}

void JQWithdrawView_IDR::Close() {
    // A locked page stays open, whichever path asked for the close.
    if (!isLockView) Destroy();
}

} // namespace sdk
