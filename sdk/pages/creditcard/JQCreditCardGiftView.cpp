#include "sdk/pages/creditcard/JQCreditCardGiftView.h"

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/PersonalData.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"
#include "sdk/extends/SDKExtendsReport.h"
#include "sdk/pages/withdraw/JQWithdrawAccountView.h"
#include "sdk/pages/withdraw/WithdrawAccountCheck.h"

#include <nlohmann/json.hpp>

namespace sdk {

void JQCreditCardGiftView::Start() { SetUp(); }

void JQCreditCardGiftView::SetUp() {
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
    const std::string email = WithdrawAccountCheck::Trim(emailInput.Get() ? emailInput.Get()->GetText() : "");
    if (!WithdrawAccountCheck::IsEmail(email)) {
        JQToastView::ShowEmailFail();
        return;
    }
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) return;
    binding_ = true;
    auto self = engine::Ref<JQCreditCardGiftView>(this);
    auto failed = [self](const std::string& text, bool transport) {
        if (auto* page = self.Get()) page->binding_ = false;
        engine::Log::Error("<color=#FF0000>发送邮箱失败</color> 返回结果=" + PersonalData::Mask(text));
        JQSDKCommon::HideLoading();
        if (transport) JQToastView::ShowNetworkError();
        else JQToastView::ShowEmailFail();
    };
    auto answered = [self, email, failed](const std::string& text) {
        auto reply = ServerEnvelope::Read(text);
        if (!reply) return failed("malformed answer: " + reply.error(), false);
        if (!reply->Ok()) return failed(reply->msg, false);
        if (FrameConst::loginInfo) FrameConst::loginInfo->accountDto.email = email;
        SDKExtendsReport::Report(SDKExtendsReportEvent::email_send, {{"page_name", "CreditCardGift"}});
        if (auto* page = self.Get()) {
            page->binding_ = false;
            page->Destroy();
        }
        JQToastView::Show("Info submitted successfully.\nPlay and watch ads for more cash.", false, 2);
    };
    const nlohmann::json body = {{"data", {{"email", email}}}};
    host->StartCoroutine(SDKTool::SendPostRequest(FrameConst::AccountServerHost() + "/api/account/bindEmail", body.dump(),
                                                  answered, [failed](const std::string& text) { failed(text, true); }));
}

} // namespace sdk
