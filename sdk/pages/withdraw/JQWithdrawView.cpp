/*
 * Routes a payout to the way it is paid and runs the common e-mail page. ShowView first fills an
 * invitation request with an amount and id from the withdraw list, ShowViewByCountry then chooses
 * by the login's currency, and ShowEmailView opens the page for currencies without their own. That
 * page treats the login's e-mail as the payee: with one it counts as bound, without one
 * SendUnbound binds the typed address and then applies. One shared request object passes through
 * these steps, so what one writes the next one uses.
 */
#include "sdk/pages/withdraw/JQWithdrawView.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LoadUtils.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKExtendsReport.h"
#include "sdk/pages/withdraw/JQWithdrawCurrencyViews.h"
#include "sdk/pages/withdraw/JQWithdrawView_IDR.h"
#include "sdk/pages/withdraw/WithdrawAccountCheck.h"

#include <cctype>

namespace sdk {
namespace {

std::string Upper(std::string text) {
    // The cast matters because toupper has undefined behaviour for negative char values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// An empty result means no login or no e-mail in it; the page treats both as not bound.
std::string LoginEmail() { return FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.email : ""; }

} // namespace

void JQWithdrawView::ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess) {
    if (!info) return;
    // Other kinds keep the amount and id their caller set; an invitation has both replaced from
    // the list.
    if (info->type != JQWithdrawType::invitation) {
        ShowViewByCountry(std::move(info), std::move(withdrawSuccess));
        return;
    }
    JQWithdrawUtils::GetWithDrawList(
        [info, withdrawSuccess](const std::vector<RZData_WithdrawInfo>& list) {
            for (const auto& entry : list) {
                if (entry.businessCode != "invitation") continue;
                // Only the first invitation entry counts, and in it the first amount open now.
                for (const auto& amount : entry.amounts) {
                    // With amounts 5, 10 and 20 of status 0, 1 and 1, the request gets 10 and its
                    // id.
                    if (amount.status != 1) continue;
                    info->amount = amount.amount;
                    info->id = amount.id;
                    ShowViewByCountry(info, withdrawSuccess);
                    return;
                }
                break;
            }
            // Reached when the list has no invitation entry or its first one has no amount of
            // status 1.
            JQToastView::ShowWithdrawLimit();
        },
        nullptr);
}

void JQWithdrawView::ShowViewByCountry(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess) {
    if (!info) return;
    if (!FrameConst::loginInfo) {
        engine::Log::Error("<color=#FF0000>提现失败</color> 返回结果=no login");
        JQToastView::ShowWithdrawFailed();
        return;
    }
    // Folding the case lets "brl" and "BRL" reach the same page.
    const std::string currency = Upper(FrameConst::loginInfo->accountDto.currency);
    if (currency == "IDR") return JQWithdrawView_IDR::ShowView(std::move(info), std::move(withdrawSuccess));
    if (currency == "BRL") return JQWithdrawView_BRL::ShowView(std::move(info), std::move(withdrawSuccess));
    if (currency == "THB") return JQWithdrawView_THB::ShowView(std::move(info), std::move(withdrawSuccess));
    if (currency == "RUB") return JQWithdrawView_RUB::ShowView(std::move(info), std::move(withdrawSuccess));
    if (currency == "NGN") return JQWithdrawView_NGN::ShowView(std::move(info), std::move(withdrawSuccess));
    if (currency == "PHP") return JQWithdrawView_PHP::ShowView(std::move(info), std::move(withdrawSuccess));
    if (currency == "USD") {
        // No page opens for dollars, so the wallet type has to be set here before the request body
        // is built from it. The loading page is shown first because Withdraw's answer hides it.
        info->withdrawType = "CreditCard";
        JQSDKCommon::ShowLoading();
        JQWithdrawUtils::Withdraw(info, [withdrawSuccess](bool accepted) {
            if (accepted && withdrawSuccess) withdrawSuccess();
        });
        return;
    }
    // An unlisted or empty currency ends here too.
    ShowEmailView(std::move(info), std::move(withdrawSuccess));
}

void JQWithdrawView::ShowEmailView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess) {
    auto* object = SDKUIManager::Instance()->ShowView(SceneCommonType::Withdraw, nullptr);
    auto* page = object ? object->GetComponent<JQWithdrawView>() : nullptr;
    if (!page) return;
    // The request must be in place before SetAccount, which ends in ShowWalletIcon and reads the
    // icon from it.
    page->_withdrawInfo = std::move(info);
    page->_withdrawSuccess = std::move(withdrawSuccess);
    page->SetAccount(std::nullopt);
}

std::string JQWithdrawView::SavedPayee() const { return LoginEmail(); }

// The argument is ignored: the payee is rebuilt from the login's e-mail on each call.
void JQWithdrawView::SetAccount(std::optional<JQAccountInfo>) {
    Wire();
    const std::string email = LoginEmail();
    if (email.empty()) {
        JQWithdrawAccountView::SetAccount(std::nullopt);
    } else {
        JQAccountInfo known;
        known.exts.payeeAccount = email;
        JQWithdrawAccountView::SetAccount(known);
        _accountInfo.reset();  // the e-mail page keeps no account
    }
    ShowWalletIcon();
}

void JQWithdrawView::ShowWalletIcon() {
    // Alpha 0 hides both images until the icon has loaded; without an icon they stay hidden.
    for (auto* image : {intPutWithdrawType.Get(), sendWithdrawType.Get()})
        if (image) image->SetColor({1, 1, 1, 0});
    if (!_withdrawInfo || _withdrawInfo->payIcon.empty()) return;
    const std::string icon = _withdrawInfo->payIcon;
    // The load may finish after the page has gone, so the callback holds references and tests each
    // image again instead of using this.
    auto input = intPutWithdrawType;
    auto send = sendWithdrawType;
    fw::LoadUtils::SetImage(icon, input.Get(), "", [icon, input, send] {
        fw::LoadUtils::SetImage(icon, send.Get(), "");
        for (auto* image : {input.Get(), send.Get()})
            if (image) image->SetColor({1, 1, 1, 1});
    });
}

bool JQWithdrawView::CheckAccount(const std::string& text) const { return WithdrawAccountCheck::IsEmail(text); }
void JQWithdrawView::ShowBadAccount() const { JQToastView::ShowEmailFail(); }
bool JQWithdrawView::IsBound() const { return !LoginEmail().empty(); }

void JQWithdrawView::OnCancel() { Close(); }

void JQWithdrawView::SendUnbound() {
    const std::string email = emailText.Get() ? emailText.Get()->GetText() : "";
    auto self = engine::Ref<JQWithdrawView>(this);
    // No failure callback is needed, as BindEmail hides the loading page and shows the toast
    // itself.
    JQWithdrawUtils::BindEmail(email, [self] {
        auto* page = self.Get();
        // If the page was closed during the bind, nothing is applied, and the loading page must be
        // hidden here because no apply will do it.
        if (!page) {
            JQSDKCommon::HideLoading();
            return;
        }
        page->ShowPanels(false);
        if (page->_withdrawInfo)
            SDKExtendsReport::Report(SDKExtendsReportEvent::email_send, {{"page_name", ToString(page->_withdrawInfo->type)}});
        page->Apply();
    }, nullptr);
}

} // namespace sdk
